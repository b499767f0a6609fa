/*
 * Checks repair_for_readers, which changes a Model in place and returns a message for what it
 * changed, or throws InvalidObject when no repair is possible. The helpers build the smallest
 * models that show each case, and the tests compare both the messages and the model left behind.
 */
#include "model_repair.h"

#include <gtest/gtest.h>

namespace pellex {
namespace {

constexpr Matrix4 identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Differs from identity only in its shift of 5 along z, enough to make two offset matrices
// unequal.
constexpr Matrix4 moved = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};

Mesh triangle(std::vector<Bone> bones = {}) {
    Mesh mesh{};
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.faces = {{0, 1, 2}};
    mesh.bones = std::move(bones);
    return mesh;
}

Mesh faceless() {
    // Keeps its vertices and a bone, so the lack of faces is the only reason to leave it out.
    Mesh mesh = triangle({{"Root", {0}, {1}, identity}});
    mesh.faces.clear();
    return mesh;
}

// A root with a mesh and one child frame per entry.
Model model_of(std::optional<Mesh> root_mesh, std::vector<std::pair<std::string, std::optional<Mesh>>> children) {
    Model model;
    model.frames.push_back({"Scene", identity, std::move(root_mesh), {}});
    for (auto& [name, mesh] : children) {
        // The size is read before the frame is added, so it is the index the new frame will get: 1
        // for the first child. front() is looked up each time because push_back may move the
        // frames.
        model.frames.front().children.push_back(model.frames.size());
        model.frames.push_back({name, identity, std::move(mesh), {}});
    }
    return model;
}

// Takes a copy because the repair modifies its argument, while the cases are const.
std::string refusal(Model model) {
    try {
        repair_for_readers(model);
        return "accepted";
    } catch (const InvalidObject& fault) {
        return fault.what();
    }
}

TEST(ModelRepair, FacelessMeshesAreLeftOutAndTheirFramesKept) {
    Model model = model_of(triangle(), {{"Cloud", faceless()}, {"Hand", std::nullopt}});
    EXPECT_EQ(repair_for_readers(model),
              std::vector<std::string>{"The mesh of frame \"Cloud\" has no faces; it is left out"});
    ASSERT_EQ(model.frames.size(), 3u);
    EXPECT_EQ(model.frames[1].name, "Cloud");
    EXPECT_FALSE(model.frames[1].mesh);
    EXPECT_TRUE(model.frames[0].mesh);
}

TEST(ModelRepair, BonesForOneFrameWithOneOffsetBecomeOneBone) {
    // "Bip01 L" and "Bip01_L" are one frame in the file.
    Model model = model_of(triangle({{"Bip01 L", {0, 1}, {0.5f, 1}, moved},
                                     {"Spine", {2}, {1}, identity},
                                     {"Bip01_L", {2, 0}, {0.75f, 0.25f}, moved},
                                     {"Bip01 L", {1}, {0.5f}, moved}}),
                           {});
    EXPECT_EQ(
        repair_for_readers(model),
        std::vector<std::string>{
            "The mesh of frame \"Scene\" has more than one bone for frame \"Bip01_L\"; they are joined into one"});
    const std::vector<Bone>& bones = model.frames[0].mesh->bones;
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[0].frame_name, "Bip01 L");
    // Vertex 0 gets 0.5 + 0.25 = 0.75, vertex 1 gets 1 + 0.5 = 1.5 and vertex 2 keeps 0.75:
    // weights are added, not scaled back to 1. The joined bone keeps the place and spelling of the
    // first.
    EXPECT_EQ(bones[0].vertices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(bones[0].weights, (std::vector<float>{0.75f, 1.5f, 0.75f}));
    EXPECT_EQ(bones[0].offset, moved);
    EXPECT_EQ(bones[1].frame_name, "Spine");
}

TEST(ModelRepair, SoundModelsAreLeftAsTheyAre) {
    // The bone lists vertex 0 twice, yet it is the only bone for its frame, so nothing is joined
    // or reported.
    Model model = model_of(std::nullopt, {{"Body", triangle({{"Body", {0, 0}, {0.5f, 0.5f}, identity}})}});
    Model before = model;
    EXPECT_EQ(repair_for_readers(model), std::vector<std::string>{});
    EXPECT_EQ(model.frames[1].mesh->bones[0].vertices, before.frames[1].mesh->bones[0].vertices);
    EXPECT_EQ(model.frames[1].mesh->faces, before.frames[1].mesh->faces);
}

TEST(ModelRepair, WhatCannotBeRepairedIsRefused) {
    // A bone has one offset matrix, so the two for "Arm" cannot become one without losing identity
    // or moved.
    const std::pair<Model, const char*> cases[] = {
        {model_of(std::nullopt, {{"Hand", std::nullopt}}), "it has no mesh with faces"},
        {model_of(faceless(), {{"Cloud", faceless()}}), "it has no mesh with faces"},
        {model_of(std::nullopt, {{"Body", triangle({{"Arm", {0}, {1}, identity}, {"Arm", {1}, {1}, moved}})}}),
         "the mesh of frame \"Body\" has bones for frame \"Arm\" with different offset matrices"},
    };
    for (const auto& [model, reason] : cases) EXPECT_EQ(refusal(model), reason);
}

}  // namespace
}  // namespace pellex
