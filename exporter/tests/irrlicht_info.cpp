// Loads a .X file with Irrlicht's null device, a reader independent of Pellex
// and of assimp, and prints what it found on one line:
//   counts MESHES BONES ANIMATED FRAMES
// MESHES: mesh buffers with at least one triangle; BONES: joints that move a
// vertex; ANIMATED: 1 when any joint has keys (Irrlicht joins all animation
// sets into one timeline, so sets cannot be counted); FRAMES: joints in the
// hierarchy under the first frame. Irrlicht's own messages go to standard
// output before that line. Exits 1 when the file cannot be loaded.
#include <irrlicht.h>

#include <cstdio>
#include <vector>

using namespace irr;

namespace {

struct Counts {
    u32 meshes = 0;
    u32 bones = 0;
    bool animated = false;
    u32 frames = 0;
};

Counts count(scene::ISkinnedMesh& mesh) {
    Counts counts;
    for (u32 i = 0; i < mesh.getMeshBufferCount(); ++i) {
        if (mesh.getMeshBuffer(i)->getIndexCount() >= 3) ++counts.meshes;
    }
    const core::array<scene::ISkinnedMesh::SJoint*>& joints = mesh.getAllJoints();
    for (u32 i = 0; i < joints.size(); ++i) {
        if (!joints[i]->Weights.empty()) ++counts.bones;
        if (!joints[i]->PositionKeys.empty() || !joints[i]->RotationKeys.empty() || !joints[i]->ScaleKeys.empty())
            counts.animated = true;
    }
    // An animation that names a frame the file does not have gets a joint of
    // its own outside the hierarchy: only the joints under the first frame are
    // frames. Walked with a stack, as a file's hierarchy can be very deep.
    std::vector<scene::ISkinnedMesh::SJoint*> pending;
    if (!joints.empty()) pending.push_back(joints[0]);
    while (!pending.empty()) {
        scene::ISkinnedMesh::SJoint* joint = pending.back();
        pending.pop_back();
        ++counts.frames;
        for (u32 i = 0; i < joint->Children.size(); ++i) pending.push_back(joint->Children[i]);
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.X\n", argv[0]);
        return 2;
    }
    SIrrlichtCreationParameters parameters;
    parameters.DriverType = video::EDT_NULL;
    parameters.LoggingLevel = ELL_WARNING;
    IrrlichtDevice* device = createDeviceEx(parameters);
    if (!device) {
        std::fprintf(stderr, "Irrlicht's null device cannot be created\n");
        return 2;
    }
    scene::IAnimatedMesh* mesh = device->getSceneManager()->getMesh(argv[1]);
    int status = 1;
    if (!mesh) {
        std::printf("Irrlicht cannot load %s\n", argv[1]);
    } else if (mesh->getMeshType() != scene::EAMT_SKINNED) {
        std::printf("Irrlicht did not load %s as a .X model\n", argv[1]);
    } else {
        Counts counts = count(*static_cast<scene::ISkinnedMesh*>(mesh));
        std::printf("counts %u %u %d %u\n", counts.meshes, counts.bones, counts.animated ? 1 : 0, counts.frames);
        status = 0;
    }
    device->drop();
    return status;
}
