/*
 * Walks the host's raw memory and copies frames, meshes, bones and animation tracks into a Model.
 * Counts and pointers are paired through list_pointer, floats pass through number, indices are
 * compared with the vertex count, and linked records go through a LinkGuard. A failed check throws
 * InvalidObject, which abandons the whole read. Read_host_object sets the order: the frame list
 * first, then the hierarchy, which may rename frames in the host's memory, then the animation.
 */
#include "host_reader.h"

#include <cmath>
#include <cstring>
#include <unordered_set>

#include "host_layout.h"
#include "vertex_layout.h"

namespace pellex {
namespace {

// An array rather than a pointer, so that sizeof gives the 7 bytes of the text with its
// terminator.
constexpr char renamed_frame[] = "NoName";
constexpr uint32_t max_skin_bones = 0xFFFF;  // the skin header keeps the count in 16 bits

// No reader parses "nan" or "inf", so such a value would make the whole file unreadable.
float number(const unsigned char* record, size_t offset) {
    float value = host::f32(record, offset);
    if (!std::isfinite(value)) throw InvalidObject("it holds a value that is not a finite number");
    return value;
}

// Reads 16 floats in a row, 64 bytes; element 5, for example, lies at offset + 20. One value that
// is not finite refuses the object.
Matrix4 read_matrix(const unsigned char* record, size_t offset) {
    Matrix4 matrix;
    for (size_t i = 0; i < matrix.size(); ++i) matrix[i] = number(record, offset + 4 * i);
    return matrix;
}

Vec3 read_vec3(const unsigned char* record, size_t offset) {
    return {number(record, offset), number(record, offset + 4), number(record, offset + 8)};
}

// A list the host holds as pointer + count; a null pointer is only fine when empty.
const unsigned char* list_pointer(const unsigned char* record, size_t offset, uint32_t count, const std::string& what) {
    const unsigned char* list = host::pointer(record, offset);
    if (count > 0 && !list) throw InvalidObject(what + " has " + std::to_string(count) + " entries but no data");
    return list;
}

// Links that come round again would make the walk endless.
class LinkGuard {
public:
    // Call this on a record before following its links. The set holds addresses, so two separate
    // records with the same name are no conflict. One guard serves one walk.
    void visit(const unsigned char* record, const char* kind) {
        if (!seen_.insert(record).second)
            throw InvalidObject(std::string("the ") + kind + " links lead back to an earlier " + kind);
    }

private:
    std::unordered_set<const unsigned char*> seen_;
};

// The host keeps the influences in two parallel arrays: entry i of the weights belongs to entry i
// of the vertex indices. Both are copied in step, so the two vectors of the Bone always have the
// same length.
Bone read_bone(const unsigned char* record, uint32_t vertex_count, const std::string& mesh_name) {
    Bone bone;
    bone.frame_name = host::text(record, host::bone::name, host::max_name);
    std::string what = "bone " + quoted(bone.frame_name) + " of " + mesh_name;
    uint32_t count = host::u32(record, host::bone::influence_count);
    const unsigned char* indices = list_pointer(record, host::bone::vertex_indices, count, what + "'s vertex list");
    const unsigned char* weights = list_pointer(record, host::bone::weights, count, what + "'s weight list");
    bone.vertices.reserve(count);
    bone.weights.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t vertex = host::u32(indices, 4 * i);
        // With 8 vertices, 7 is the highest index let through. The writer later counts weights in
        // an array indexed by these numbers and does not check them again.
        if (vertex >= vertex_count)
            throw InvalidObject(what + " uses vertex " + std::to_string(vertex) + " but the mesh has " +
                                std::to_string(vertex_count) + " vertices");
        bone.vertices.push_back(vertex);
        bone.weights.push_back(number(weights, 4 * i));
    }
    bone.offset = read_matrix(record, host::bone::offset_matrix);
    return bone;
}

Material read_material(const unsigned char* mesh) {
    // The index counts floats from the start of the material, so power, value(16), lies 64 bytes
    // in. Indices 11 and 15, the alphas of specular and emissive, are skipped because Material
    // keeps only RGB for them.
    auto value = [mesh](size_t index) { return number(mesh, host::mesh::material + 4 * index); };
    // Stored as diffuse, ambient, specular, emissive (RGBA each), then power; ambient is not written.
    return {{value(0), value(1), value(2), value(3)},
            value(16),
            {value(8), value(9), value(10)},
            {value(12), value(13), value(14)}};
}

// The vertex format is settled first, because it gives the size of one vertex and the offsets of
// its normal and texture coordinates. Faces and bones come after the vertex count is known, since
// their indices are checked against it.
Mesh read_mesh(const unsigned char* record, const std::string& frame_name) {
    std::string what = "the mesh of frame " + quoted(frame_name);
    uint32_t format = host::u32(record, host::mesh::vertex_format);
    std::optional<VertexLayout> layout = vertex_layout(format);
    if (!layout) throw InvalidObject(what + " has an unusable vertex format " + std::to_string(format));

    Mesh mesh;
    uint32_t vertex_count = host::u32(record, host::mesh::vertex_count);
    const unsigned char* vertices = list_pointer(record, host::mesh::vertices, vertex_count, what + "'s vertex list");
    // The lists are created before the loop, so a format with normals yields a present but empty
    // list when there are no vertices, and the loop can append without testing.
    if (layout->normal) mesh.normals.emplace();
    if (layout->tex_coords) mesh.tex_coords.emplace();
    for (uint32_t i = 0; i < vertex_count; ++i) {
        const unsigned char* vertex = vertices + size_t{i} * layout->size;
        mesh.positions.push_back(read_vec3(vertex, 0));
        if (layout->normal) mesh.normals->push_back(read_vec3(vertex, *layout->normal));
        if (layout->tex_coords) {
            float u = number(vertex, *layout->tex_coords);
            // A one-value set has no v; reading on would take the next field.
            float v = layout->tex_values >= 2 ? number(vertex, *layout->tex_coords + 4) : 0.0f;
            mesh.tex_coords->push_back({u, v});
        }
    }

    // Whole triangles only: 7 indices give 2 faces and the last index is ignored. Fewer than 3
    // give no faces, and then a null index list is accepted too.
    uint32_t face_count = host::u32(record, host::mesh::index_count) / 3;
    const unsigned char* indices = list_pointer(record, host::mesh::indices, face_count, what + "'s index list");
    for (uint32_t face = 0; face < face_count; ++face) {
        std::array<uint16_t, 3> corners;
        for (size_t corner = 0; corner < 3; ++corner) {
            uint16_t index;
            // Indices are 16 bits wide and lie three to a face: corner 1 of face 2 is entry 7, at
            // byte 14. memcpy is used because the address may be unaligned.
            std::memcpy(&index, indices + 2 * (3 * size_t{face} + corner), sizeof index);
            if (index >= vertex_count)
                throw InvalidObject(what + " uses vertex " + std::to_string(index) + " but has " +
                                    std::to_string(vertex_count) + " vertices");
            corners[corner] = index;
        }
        mesh.faces.push_back(corners);
    }

    mesh.material = read_material(record);
    uint32_t texture_count = host::u32(record, host::mesh::texture_count);
    const unsigned char* textures = list_pointer(record, host::mesh::textures, texture_count, what + "'s texture list");
    // Only the first texture is taken; its name starts at the beginning of the texture data.
    // Without textures texture_file stays absent, and the writer then leaves out the
    // TextureFilename block.
    if (texture_count > 0) mesh.texture_file = host::text(textures, 0, host::max_name);

    uint32_t bone_count = host::u32(record, host::mesh::bone_count);
    // Checked before the bone list is touched, so an oversized count is refused without reading a
    // single record.
    if (bone_count > max_skin_bones)
        throw InvalidObject(what + " has " + std::to_string(bone_count) + " bones, more than a skin can hold");
    const unsigned char* bones = list_pointer(record, host::mesh::bones, bone_count, what + "'s bone list");
    for (uint32_t i = 0; i < bone_count; ++i)
        mesh.bones.push_back(read_bone(bones + size_t{i} * host::bone::record_size, vertex_count, what));
    return mesh;
}

std::optional<Mesh> read_frame_mesh(const unsigned char* frame, const std::string& name) {
    const unsigned char* mesh = host::pointer(frame, host::frame::mesh);
    if (!mesh) return std::nullopt;
    return read_mesh(mesh, name);
}

// Depth first in the host's order, with a stack of its own instead of
// recursion: the host can hold a hierarchy deeper than the stack of the thread
// it calls Pellex on could follow.
void read_hierarchy(unsigned char* root, Model& model) {
    LinkGuard guard;
    guard.visit(root, "frame");
    std::string root_name = host::text(root, host::frame::name, host::frame::name_size);
    // The root is stored before the loop and without the "$" test, so it is always frame 0, which
    // Model::root() relies on.
    model.frames.push_back({root_name, read_matrix(root, host::frame::matrix), read_frame_mesh(root, root_name), {}});

    struct Cursor {
        unsigned char* next;  // the next frame of a sibling chain, or null when the chain is done
        size_t parent;        // the index of the frames' parent in model.frames
    };
    // The walk starts at the root's children, so a sibling of the root is never visited;
    // read_host_object only records that there is one.
    std::vector<Cursor> chains{{host::pointer(root, host::frame::first_child), 0}};
    while (!chains.empty()) {
        unsigned char* record = chains.back().next;
        if (!record) {
            // This chain is finished; the one below it continues with the next sibling of the
            // parent.
            chains.pop_back();
            continue;
        }
        size_t parent = chains.back().parent;
        // The chain is moved on before the frame is handled, so the skip below cannot meet the
        // same frame again, and no access to this cursor is needed after the push, which may move
        // the stack's elements.
        chains.back().next = host::pointer(record, host::frame::next_sibling);
        guard.visit(record, "frame");
        std::string name = host::text(record, host::frame::name, host::frame::name_size);
        if (name.find('$') != std::string::npos) {
            // The children's chain is not pushed for a skipped frame, so everything below it is
            // left out as well.
            if (!host::pointer(record, host::frame::mesh)) continue;
            std::memcpy(record + host::frame::name, renamed_frame, sizeof renamed_frame);
            name = renamed_frame;
        }
        // Taken before the push, this is the position the new frame gets. Parents are linked by
        // index because growing the vector may move the frames.
        size_t index = model.frames.size();
        model.frames.push_back({name, read_matrix(record, host::frame::matrix), read_frame_mesh(record, name), {}});
        model.frames[parent].children.push_back(index);
        // Pushed on top, so the children come before the remaining siblings. For a root with
        // children A and B, where A has a child A1, model.frames becomes root, A, A1, B, and the
        // root's children are 1 and 3.
        chains.push_back({host::pointer(record, host::frame::first_child), index});
    }
}

// The list is an array of 4-byte pointers to frames. Names are copied in list order, repeats and
// "$" names included, for classify_skeleton.
std::vector<std::string> read_frame_list(const unsigned char* object) {
    uint32_t count = host::u32(object, host::object::frame_count);
    const unsigned char* list = list_pointer(object, host::object::frame_list, count, "the frame list");
    std::vector<std::string> names;
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* frame = host::pointer(list, 4 * size_t{i});
        if (!frame) throw InvalidObject("entry " + std::to_string(i) + " of the frame list is empty");
        names.push_back(host::text(frame, host::frame::name, host::frame::name_size));
    }
    return names;
}

// No animation record is a valid case and gives nothing. Tracks are a linked list, and their order
// and the order of their keys are kept.
std::optional<Animation> read_animation(const unsigned char* object) {
    const unsigned char* record = host::pointer(object, host::object::animation);
    if (!record) return std::nullopt;
    Animation animation{host::u32(record, host::animation::total_frames), {}};
    LinkGuard guard;
    for (const unsigned char* track = host::pointer(record, host::animation::first_track); track;
         track = host::pointer(track, host::track::next)) {
        guard.visit(track, "animation track");
        Track& out = animation.tracks.emplace_back();
        out.frame_name = host::text(track, host::track::name, host::max_name);
        uint32_t count = host::u32(track, host::track::key_count);
        // A track with no keys is kept with an empty key list, and its key pointer may then be
        // null.
        const unsigned char* keys =
            list_pointer(track, host::track::keys, count, "the animation track of frame " + quoted(out.frame_name));
        for (uint32_t i = 0; i < count; ++i) {
            const unsigned char* key = keys + size_t{i} * host::key::record_size;
            out.keys.push_back({host::u32(key, host::key::time), read_matrix(key, host::key::matrix)});
        }
    }
    return animation;
}

}  // namespace

Model read_host_object(unsigned char* object) {
    Model model;
    // The frame list is read before the walk renames any "$" frame: the skeleton
    // class is decided on the names as the host gave them.
    model.frame_list_names = read_frame_list(object);
    unsigned char* root = host::pointer(object, host::object::root_frame);
    if (!root) throw InvalidObject("it has no root frame");
    read_hierarchy(root, model);
    // Only the presence of a sibling is noted; export_object turns it into a warning.
    model.root_has_sibling = host::pointer(root, host::frame::next_sibling) != nullptr;
    model.animation = read_animation(object);
    return model;
}

}  // namespace pellex
