/*
 * Writes the frame hierarchy of a Model as nested .X blocks into an XTextWriter. Write_frames is
 * the entry: it opens each frame, writes its matrix and mesh, and closes it only after the
 * children, so nesting in the text mirrors the hierarchy. Within a mesh, positions and faces come
 * first, then normals, texture coordinates with the material, and the skin. Lists follow their
 * count. Vertex indices are used unchecked, so they must already be known to fit the mesh.
 */
#include "model_writer.h"

#include <algorithm>

namespace pellex {
namespace {

// The first semicolon ends the array of 16 numbers, the second the matrix that holds it.
std::string matrix_values(const Matrix4& matrix) { return x_floats(matrix.data(), matrix.size()) + ";;"; }

std::string vector_values(const Vec3& v) { return x_float(v.x) + ";" + x_float(v.y) + ";" + x_float(v.z) + ";"; }

std::string count_value(size_t count) { return std::to_string(count) + ";"; }

void write_vectors(XTextWriter& x, const std::vector<Vec3>& vectors) {
    x.values(count_value(vectors.size()));
    std::vector<std::string> elements;
    for (const Vec3& v : vectors) elements.push_back(vector_values(v));
    x.list(elements);
}

// Each face states its own corner count, so corners 4, 5, 6 become "3;4,5,6;". Write_mesh uses
// this for the mesh and again for its normals.
void write_faces(XTextWriter& x, const std::vector<std::array<uint16_t, 3>>& faces) {
    x.values(count_value(faces.size()));
    std::vector<std::string> elements;
    for (const auto& face : faces)
        elements.push_back("3;" + std::to_string(face[0]) + "," + std::to_string(face[1]) + "," +
                           std::to_string(face[2]) + ";");
    x.list(elements);
}

// A mesh has one material, so the list says 1 material, then the face count, then material index 0
// for each face. Two faces give the counts 1 and 2 and the indices 0, 0.
void write_material(XTextWriter& x, const Mesh& mesh) {
    x.open("MeshMaterialList");
    x.values("1;");
    x.values(count_value(mesh.faces.size()));
    x.list(std::vector<std::string>(mesh.faces.size(), "0"));
    x.open("Material");
    const Material& material = mesh.material;
    x.values(x_floats(material.diffuse.data(), material.diffuse.size()) + ";;");
    x.values(x_float(material.power) + ";");
    x.values(x_floats(material.specular.data(), material.specular.size()) + ";;");
    x.values(x_floats(material.emissive.data(), material.emissive.size()) + ";;");
    if (mesh.texture_file) {
        x.open("TextureFilename");
        x.values(x_string(*mesh.texture_file) + ";");
        x.close();
    }
    // Ends Material; the next close ends MeshMaterialList, which encloses it.
    x.close();
    x.close();
}

void write_tex_coords(XTextWriter& x, const std::vector<Vec2>& tex_coords) {
    x.open("MeshTextureCoords");
    x.values(count_value(tex_coords.size()));
    std::vector<std::string> elements;
    for (const Vec2& uv : tex_coords) elements.push_back(x_float(uv.u) + ";" + x_float(uv.v) + ";");
    x.list(elements);
    x.close();
}

// Every listing of a vertex in a bone's influences counts, so a vertex that a
// bone lists twice counts twice.
size_t most_weights_per_vertex(const Mesh& mesh) {
    std::vector<size_t> weights(mesh.positions.size(), 0);
    for (const Bone& bone : mesh.bones) {
        for (uint32_t vertex : bone.vertices) ++weights[vertex];
    }
    // max_element on an empty vector returns its end, which must not be dereferenced, so a mesh
    // without vertices gives 0.
    return weights.empty() ? 0 : *std::max_element(weights.begin(), weights.end());
}

// The header must come before the SkinWeights blocks and announces how many follow, one for each
// bone.
void write_skin(XTextWriter& x, const Mesh& mesh) {
    size_t per_vertex = most_weights_per_vertex(mesh);
    x.open("XSkinMeshHeader");
    x.values(count_value(per_vertex));
    // The upper bound for one face: its three corners may all be moved by different bones, so 4
    // weights per vertex give 12.
    x.values(count_value(3 * per_vertex));
    x.values(count_value(mesh.bones.size()));
    x.close();
    for (const Bone& bone : mesh.bones) {
        x.open("SkinWeights");
        // The name goes through x_name just as in write_frames, so that the bone refers to its
        // frame by the name that frame has in the file.
        x.values(x_string(x_name(bone.frame_name)) + ";");
        x.values(count_value(bone.vertices.size()));
        std::vector<std::string> vertices, weights;
        for (uint32_t vertex : bone.vertices) vertices.push_back(std::to_string(vertex));
        for (float weight : bone.weights) weights.push_back(x_float(weight));
        x.list(vertices);
        x.list(weights);
        x.values(matrix_values(bone.offset));
        x.close();
    }
}

void write_mesh(XTextWriter& x, const Mesh& mesh) {
    x.open("Mesh");
    write_vectors(x, mesh.positions);
    write_faces(x, mesh.faces);
    if (mesh.normals) {
        x.open("MeshNormals");
        write_vectors(x, *mesh.normals);
        // Normals were read one per vertex, so the mesh's own faces also index the normals.
        write_faces(x, mesh.faces);
        x.close();
    }
    if (mesh.tex_coords) {
        write_tex_coords(x, *mesh.tex_coords);
        write_material(x, mesh);
    }
    if (!mesh.bones.empty()) write_skin(x, mesh);
    x.close();
}

// Leaves the Frame block open so that the children can be written inside it; write_frames closes
// it.
void write_frame_head(XTextWriter& x, std::string_view name, const Frame& frame) {
    x.open("Frame", name);
    x.open("FrameTransformMatrix");
    x.values(matrix_values(frame.transform));
    x.close();
    if (frame.mesh) write_mesh(x, *frame.mesh);
}

}  // namespace

void write_frames(XTextWriter& x, const Model& model) {
    // The open frames with how many of their children are written: a stack of
    // its own, as the hierarchy may be deeper than recursion could follow.
    struct OpenFrame {
        size_t index;
        size_t children_written;
    };
    // The root gets this fixed name in place of its own. It is frame 0, where the stack starts.
    write_frame_head(x, "Root_Frame", model.root());
    std::vector<OpenFrame> open{{0, 0}};
    while (!open.empty()) {
        OpenFrame& top = open.back();
        const std::vector<size_t>& children = model.frames[top.index].children;
        if (top.children_written == children.size()) {
            // Reached once the last child is closed, or at once for a frame without children. Each
            // frame opened is closed here exactly once.
            x.close();
            open.pop_back();
            continue;
        }
        // The counter moves on before the push, so the parent resumes at its next child. The push
        // may move the stack's elements, so top must not be used after it.
        size_t child = children[top.children_written++];
        write_frame_head(x, x_name(model.frames[child].name), model.frames[child]);
        open.push_back({child, 0});
    }
}

}  // namespace pellex
