/*
 * Runs read_host_object on objects laid out by HostObject and checks the Model it returns or the
 * reason it throws. skinned_object is the sound starting point: one test reads it field by field,
 * while others change its plan before building or damage the built memory. refusal turns the
 * outcome into text, so that accepted and refused objects can be compared in the same way.
 */
#include "host_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "host_object_builder.h"

namespace pellex {
namespace {

using fixture::HostObject;

// "Body" holds the mesh and is also the frame of its one bone and of the one track, so a single
// small object has every kind of record that the damage cases need.
fixture::ObjectPlan skinned_object() {
    fixture::MeshPlan mesh = fixture::textured_quad();
    mesh.bones = {{"Body", {0, 1}, {1.0f, 0.5f}}};
    return {{"Scene", fixture::identity, {}, {{"Body", fixture::translation(1, 2, 3), mesh, {}}}},
            {},
            fixture::AnimationPlan{2, {{"Body", fixture::moving_keys(2)}}}};
}

const Frame& child(const Model& model, const Frame& parent, size_t position) {
    // Frames refer to their children by index into model.frames. A wrong index makes at() throw,
    // which fails the test instead of reading outside the vector.
    return model.frames.at(parent.children.at(position));
}

// The reason the reader gives for refusing the object, or "accepted".
std::string refusal(HostObject& host) {
    // Only InvalidObject counts as a refusal; another exception passes through and fails the test.
    try {
        read_host_object(host.object());
        return "accepted";
    } catch (const InvalidObject& fault) {
        return fault.what();
    }
}

TEST(HostReader, ReadsEveryFieldFromItsOffset) {
    HostObject host(skinned_object());
    Model model = read_host_object(host.object());

    EXPECT_EQ(model.frame_list_names, (std::vector<std::string>{"Scene", "Body"}));
    EXPECT_FALSE(model.root_has_sibling);
    ASSERT_EQ(model.root().children.size(), 1u);
    const Frame& body = child(model, model.root(), 0);
    EXPECT_EQ(body.name, "Body");
    EXPECT_EQ(body.transform, fixture::translation(1, 2, 3));
    ASSERT_TRUE(body.mesh);
    const Mesh& mesh = *body.mesh;
    ASSERT_EQ(mesh.positions.size(), 4u);
    // Vertex 2 is the quad's corner (1, 1, 0).
    EXPECT_EQ(mesh.positions[2].x, 1.0f);
    EXPECT_EQ(mesh.positions[2].y, 1.0f);
    ASSERT_TRUE(mesh.normals);
    EXPECT_EQ((*mesh.normals)[3].z, 1.0f);
    ASSERT_TRUE(mesh.tex_coords);
    EXPECT_EQ((*mesh.tex_coords)[1].u, 1.0f);
    EXPECT_EQ((*mesh.tex_coords)[3].v, 1.0f);
    // The six indices 0, 1, 2, 0, 2, 3 are taken three at a time.
    EXPECT_EQ(mesh.faces, (std::vector<std::array<uint16_t, 3>>{{0, 1, 2}, {0, 2, 3}}));
    EXPECT_EQ(mesh.material.diffuse, (std::array<float, 4>{0.5f, 0.25f, 1, 1}));
    // The plan holds four floats a colour. Specular starts at element 8, after diffuse and
    // ambient, and its fourth float is not kept; emissive starts at 12 and power is element 16.
    EXPECT_EQ(mesh.material.specular, (std::array<float, 3>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(mesh.material.emissive, (std::array<float, 3>{0.4f, 0.5f, 0.6f}));
    EXPECT_EQ(mesh.material.power, 8.0f);
    EXPECT_EQ(mesh.texture_file, "skin.dds");
    ASSERT_EQ(mesh.bones.size(), 1u);
    EXPECT_EQ(mesh.bones[0].frame_name, "Body");
    EXPECT_EQ(mesh.bones[0].vertices, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(mesh.bones[0].weights, (std::vector<float>{1.0f, 0.5f}));
    ASSERT_TRUE(model.animation);
    EXPECT_EQ(model.animation->total_frames, 2u);
    ASSERT_EQ(model.animation->tracks.size(), 1u);
    EXPECT_EQ(model.animation->tracks[0].frame_name, "Body");
    ASSERT_EQ(model.animation->tracks[0].keys.size(), 2u);
    EXPECT_EQ(model.animation->tracks[0].keys[1].time, 1u);
    // moving_keys shifts each key along x by its own time, so key 1 is a translation by 1.
    EXPECT_EQ(model.animation->tracks[0].keys[1].matrix, fixture::translation(1, 0, 0));
}

TEST(HostReader, VertexFieldsFollowTheFormat) {
    // Two blend weights, normal, diffuse colour, then a 3D texture set: 56 bytes a vertex.
    fixture::MeshPlan mesh{0x0008 | 0x010 | 0x040 | 0x200 | (1 << 16), 1, {}, {}, {}, {}, {}};
    // In floats: position 3, weights 2, normal 3, colour 1, first texture set 3, second set 2.
    // That makes 14, or 56 bytes. The colour is therefore element 8. Only 0.25 and 0.75 should
    // come out as u and v; 9, 5 and 6 would reveal a wrong offset.
    mesh.vertex_data = {1, 2, 3, 0.7f, 0.3f, 0, 1, 0, 0, 0.25f, 0.75f, 9, 5, 6};
    std::memset(&mesh.vertex_data[8], 0xFF, 4);  // diffuse colour: a NaN pattern that must not be read as a float
    HostObject host({{"Scene", fixture::identity, mesh, {}}, {}, {}});
    Model model = read_host_object(host.object());
    const Mesh& read = *model.root().mesh;
    EXPECT_EQ(read.positions[0].z, 3.0f);
    EXPECT_EQ((*read.normals)[0].y, 1.0f);
    EXPECT_EQ((*read.tex_coords)[0].u, 0.25f);
    EXPECT_EQ((*read.tex_coords)[0].v, 0.75f);
}

TEST(HostReader, MalformedObjectsAreRefusedWithAReason) {
    struct Case {
        const char* expected;
        std::function<void(HostObject&)> damage;
    };
    // Each entry pairs a part of the expected reason with one change to a sound object. The format
    // 0x110 is the quad's 0x112 without its position bits, and frame_matrix + 8 is the third float
    // of the matrix.
    const Case cases[] = {
        {"no root frame",
         [](HostObject& h) { HostObject::set_pointer(h.object(), fixture::offset::root_frame, nullptr); }},
        {"the frame list has 2 entries but no data",
         [](HostObject& h) { HostObject::set_pointer(h.object(), fixture::offset::frame_list, nullptr); }},
        {"the frame links lead back",
         [](HostObject& h) {
             // The frame becomes its own next sibling, so a reader that just followed the links
             // would never finish.
             HostObject::set_pointer(h.frame("Body"), fixture::offset::frame_next_sibling, h.frame("Body"));
         }},
        {"\"Body\"'s vertex list has 4 entries but no data",
         [](HostObject& h) { HostObject::set_pointer(h.mesh("Body"), fixture::offset::mesh_vertices, nullptr); }},
        {"unusable vertex format",
         [](HostObject& h) { HostObject::set_u32(h.mesh("Body"), fixture::offset::mesh_vertex_format, 0x110); }},
        {"texture list has 1 entries but no data",
         [](HostObject& h) { HostObject::set_pointer(h.mesh("Body"), fixture::offset::mesh_textures, nullptr); }},
        {"the animation track of frame \"Body\" has 2 entries but no data",
         [](HostObject& h) { HostObject::set_pointer(h.first_track(), fixture::offset::track_keys, nullptr); }},
        {"animation track links lead back",
         [](HostObject& h) { HostObject::set_pointer(h.first_track(), fixture::offset::track_next, h.first_track()); }},
        {"not a finite number",
         [](HostObject& h) { HostObject::set_float(h.frame("Body"), fixture::offset::frame_matrix + 8, NAN); }},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps one case's damage from causing the refusal in the next.
        HostObject host(skinned_object());
        c.damage(host);
        std::string reason = refusal(host);
        // Looks for a part of the message only, as the table leaves out the text around it.
        EXPECT_NE(reason.find(c.expected), std::string::npos) << reason << "; expected: " << c.expected;
    }
}

TEST(HostReader, IndicesBeyondTheVerticesAreRefused) {
    fixture::ObjectPlan face_plan = skinned_object();
    // Four vertices are numbered 0 to 3, so 4 is the first index out of range and catches a check
    // that is off by one.
    face_plan.root.children[0].mesh->indices = {0, 1, 4};
    fixture::ObjectPlan bone_plan = skinned_object();
    // Still two vertices for the bone's two weights, so the index alone is at fault.
    bone_plan.root.children[0].mesh->bones[0].vertices = {0, 4};
    const std::pair<fixture::ObjectPlan, const char*> cases[] = {
        {face_plan, "the mesh of frame \"Body\" uses vertex 4 but has 4 vertices"},
        {bone_plan, "bone \"Body\" of the mesh of frame \"Body\" uses vertex 4 but the mesh has 4 vertices"},
    };
    for (const auto& [plan, expected] : cases) {
        HostObject host(plan);
        EXPECT_EQ(refusal(host), expected);
    }
}

TEST(HostReader, DollarFramesAreLeftOutOrRenamed) {
    // "$helper" has no mesh and is expected to vanish together with its child. "Gun$1" has a mesh
    // and is expected to stay, renamed, with its child. "After" shows that siblings behind a frame
    // left out are still read.
    fixture::FramePlan helper{"$helper", fixture::identity, {}, {{"Bip01 Hand", fixture::identity, {}, {}}}};
    fixture::FramePlan gun{"Gun$1", fixture::identity, fixture::plain_quad(), {{"Sight", fixture::identity, {}, {}}}};
    fixture::FramePlan after{"After", fixture::identity, {}, {}};
    HostObject host({{"Scene", fixture::identity, {}, {helper, gun, after}}, {}, {}});
    Model model = read_host_object(host.object());

    // The skeleton sees the names as the host had them.
    EXPECT_EQ(model.frame_list_names,
              (std::vector<std::string>{"Scene", "$helper", "Bip01 Hand", "Gun$1", "Sight", "After"}));
    // Of the root's three children two remain, so the gun moves up to position 0.
    ASSERT_EQ(model.root().children.size(), 2u);
    const Frame& renamed = child(model, model.root(), 0);
    EXPECT_EQ(renamed.name, "NoName");
    EXPECT_TRUE(renamed.mesh);
    ASSERT_EQ(renamed.children.size(), 1u);
    EXPECT_EQ(child(model, renamed, 0).name, "Sight");
    EXPECT_EQ(child(model, model.root(), 1).name, "After");
    // The new name is also written into the host's own record, so reading changes the input; the
    // frame left out keeps its name there. A record begins with its name, which lets it be read as
    // a C string.
    EXPECT_STREQ(reinterpret_cast<const char*>(host.frame("Gun$1")), "NoName");
    EXPECT_STREQ(reinterpret_cast<const char*>(host.frame("$helper")), "$helper");
}

}  // namespace
}  // namespace pellex
