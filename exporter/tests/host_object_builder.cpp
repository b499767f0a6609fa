/*
 * Turns plans into zeroed memory blocks, filled at fixed byte offsets and linked by raw pointers.
 * The constructor builds the frames, then the frame list, then the animation. Each record comes
 * from allocate and is owned by blocks_, so pointers into it last as long as the HostObject.
 * build_frame also enters each frame in frames_, which list_frames writes out and frame searches.
 * Pointers are stored at their native size, so the layout needs a build with 4-byte pointers.
 */
#include "host_object_builder.h"

#include <cstring>
#include <stdexcept>

namespace fixture {
namespace {

constexpr size_t object_size = 0x18;
constexpr size_t frame_size = 0x2FC;
// The 17 material floats close the record: 0x394 + 68 = 0x3D8 bytes.
constexpr size_t mesh_size = 0x394 + 17 * 4;
constexpr size_t bone_size = 344;
constexpr size_t animation_size = 0x108;
constexpr size_t track_size = 0x15C;
// build_animation fills 4 bytes of time and 64 of matrix; the other 64 bytes of a key stay zero.
constexpr size_t key_size = 132;

// The type of value sets how many bytes are written, which is why counts are cast to uint32_t
// before they get here.
template <typename T>
void put(unsigned char* record, size_t offset, const T& value) {
    std::memcpy(record + offset, &value, sizeof value);
}

// Copies the terminator too, so the field must have room for the text plus one byte: a bone's name
// can take 255 characters before it reaches the count at 0x100.
void put_text(unsigned char* record, size_t offset, const std::string& text) {
    std::memcpy(record + offset, text.c_str(), text.size() + 1);
}

}  // namespace

Matrix translation(float x, float y, float z) {
    // Elements 12 to 14 begin the fourth row, so the matrix moves row vectors: translation(1, 2,
    // 3) ends in 1, 2, 3, 1.
    Matrix m = identity;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

MeshPlan textured_quad() {
    // The corners run round the quad, and its two triangles share the diagonal from vertex 0 to
    // vertex 2.
    return {0x112,
            4,
            {0, 0, 0, 0, 0, 1, 0, 0,  //
             1, 0, 0, 0, 0, 1, 1, 0,  //
             1, 1, 0, 0, 0, 1, 1, 1,  //
             0, 1, 0, 0, 0, 1, 0, 1},
            {0, 1, 2, 0, 2, 3},
            {"skin.dds"},
            {0.5f, 0.25f, 1, 1, 0, 0, 0, 0, 0.1f, 0.2f, 0.3f, 1, 0.4f, 0.5f, 0.6f, 1, 8},
            {}};
}

MeshPlan plain_quad() { return {0x002, 4, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, 0, 2, 3}, {}, {}, {}}; }

std::vector<KeyPlan> moving_keys(size_t count) {
    std::vector<KeyPlan> keys;
    for (size_t i = 0; i < count; ++i)
        keys.push_back({static_cast<uint32_t>(i), translation(static_cast<float>(i), 0, 0)});
    return keys;
}

HostObject::HostObject(const ObjectPlan& plan) {
    object_ = allocate(object_size);
    unsigned char* root = build_frame(plan.root);
    unsigned char* previous = root;
    for (const FramePlan& sibling : plan.root_siblings) {
        unsigned char* frame = build_frame(sibling);
        // Siblings form a chain: the root points to the first one, and that one to the second.
        put(previous, 0x10C, frame);
        previous = frame;
    }
    // Must follow the last build_frame, since the list is sized from frames_ as it stands now.
    list_frames();
    put(object_, 0x10, root);
    if (plan.animation) put(object_, 0x14, build_animation(*plan.animation));
}

// Can run again after frames are added: the object then points to a new list, while the old block
// stays in blocks_ until the HostObject goes.
void HostObject::list_frames() {
    unsigned char* list = allocate(4 * frames_.size());
    for (size_t i = 0; i < frames_.size(); ++i) put(list, 4 * i, frames_[i].second);
    put(object_, 0x04, static_cast<uint32_t>(frames_.size()));
    put(object_, 0x0C, list);
}

void HostObject::add_chain(std::string_view parent, size_t depth) {
    unsigned char* above = frame(parent);
    unsigned char* existing_child;
    std::memcpy(&existing_child, above + 0x108, sizeof existing_child);
    // Linking here would overwrite the first-child pointer and cut the existing children out of
    // the hierarchy.
    if (existing_child) throw std::logic_error("the chain's parent " + std::string(parent) + " has children");
    for (size_t level = 1; level <= depth; ++level) {
        unsigned char* link = allocate(frame_size);
        std::string name = "Link" + std::to_string(level);
        frames_.emplace_back(name, link);
        put_text(link, 0x000, name);
        // Needed because a fresh record holds an all-zero matrix, not an identity.
        put(link, 0x110, identity);
        put(above, 0x108, link);
        above = link;
    }
    list_frames();
}

unsigned char* HostObject::frame(std::string_view name) const {
    // Compares the plan's names kept in frames_, not the bytes in the records, so a frame is still
    // found by its old name after a reader has renamed it in memory.
    for (const auto& [frame_name, frame] : frames_) {
        if (frame_name == name) return frame;
    }
    throw std::logic_error("the fixture has no frame " + std::string(name));
}

// Null when the frame was planned without a mesh, as its record was never written at 0x2F8.
unsigned char* HostObject::mesh(std::string_view frame_name) const {
    unsigned char* mesh;
    std::memcpy(&mesh, frame(frame_name) + 0x2F8, sizeof mesh);
    return mesh;
}

// Null when the plan has no animation or an animation without tracks.
unsigned char* HostObject::first_track() const { return first_track_; }

// The three setters overwrite one field of a finished record, so a test can start from a sound
// object and damage just that field.
void HostObject::set_u32(unsigned char* record, size_t offset, uint32_t value) { put(record, offset, value); }

void HostObject::set_pointer(unsigned char* record, size_t offset, const void* value) { put(record, offset, value); }

void HostObject::set_float(unsigned char* record, size_t offset, float value) { put(record, offset, value); }

// blocks_ may move its unique_ptrs as it grows, but the blocks themselves stay put, so addresses
// already stored in other records remain valid.
unsigned char* HostObject::allocate(size_t size) {
    blocks_.push_back(std::make_unique<unsigned char[]>(size));  // zeroed: every pointer starts null
    return blocks_.back().get();
}

// An empty vector still yields a non-null pointer, to a block of zero bytes.
template <typename T>
unsigned char* HostObject::copy(const std::vector<T>& values) {
    unsigned char* block = allocate(sizeof(T) * values.size());
    if (!values.empty()) std::memcpy(block, values.data(), sizeof(T) * values.size());
    return block;
}

unsigned char* HostObject::build_frame(const FramePlan& plan) {
    unsigned char* frame = allocate(frame_size);
    // Entered before the children are built, which puts a parent ahead of its descendants in the
    // frame list.
    frames_.emplace_back(plan.name, frame);
    put_text(frame, 0x000, plan.name);
    put(frame, 0x110, plan.matrix);
    if (plan.mesh) put(frame, 0x2F8, build_mesh(*plan.mesh));
    unsigned char* previous = nullptr;
    for (const FramePlan& child_plan : plan.children) {
        unsigned char* child = build_frame(child_plan);
        // Children A and B give frame + 0x108 = A and A + 0x10C = B; the last child's sibling
        // pointer stays null.
        put(previous ? previous : frame, previous ? 0x10C : 0x108, child);
        previous = child;
    }
    return frame;
}

unsigned char* HostObject::build_mesh(const MeshPlan& plan) {
    unsigned char* mesh = allocate(mesh_size);
    put(mesh, 0x004, plan.vertex_format);
    put(mesh, 0x010, copy(plan.vertex_data));
    put(mesh, 0x018, copy(plan.indices));
    put(mesh, 0x01C, plan.vertex_count);
    put(mesh, 0x020, static_cast<uint32_t>(plan.indices.size()));

    unsigned char* bones = allocate(bone_size * plan.bones.size());
    for (size_t i = 0; i < plan.bones.size(); ++i) {
        const BonePlan& bone = plan.bones[i];
        // Bones lie side by side in one block, unlike frames and tracks, which are linked one by
        // one.
        unsigned char* record = bones + bone_size * i;
        put_text(record, 0x000, bone.frame);
        put(record, 0x100, static_cast<uint32_t>(bone.vertices.size()));
        put(record, 0x104, copy(bone.vertices));
        put(record, 0x108, copy(bone.weights));
        put(record, 0x10C, bone.offset);
    }
    put(mesh, 0x368, plan.bones.empty() ? nullptr : bones);
    put(mesh, 0x36C, static_cast<uint32_t>(plan.bones.size()));

    if (!plan.textures.empty()) {
        constexpr size_t texture_record = 512;  // the name begins the record; the rest is not read
        unsigned char* textures = allocate(texture_record * plan.textures.size());
        for (size_t i = 0; i < plan.textures.size(); ++i) put_text(textures + texture_record * i, 0, plan.textures[i]);
        put(mesh, 0x388, textures);
    }
    put(mesh, 0x37C, static_cast<uint32_t>(plan.textures.size()));
    put(mesh, 0x394, plan.material);
    return mesh;
}

unsigned char* HostObject::build_animation(const AnimationPlan& plan) {
    unsigned char* animation = allocate(animation_size);
    put(animation, 0x104, plan.total_frames);
    unsigned char* previous = nullptr;
    for (const TrackPlan& track_plan : plan.tracks) {
        unsigned char* track = allocate(track_size);
        put_text(track, 0x000, track_plan.frame);
        put(track, 0x118, static_cast<uint32_t>(track_plan.keys.size()));
        unsigned char* keys = allocate(key_size * track_plan.keys.size());
        for (size_t i = 0; i < track_plan.keys.size(); ++i) {
            put(keys, key_size * i, track_plan.keys[i].time);
            put(keys, key_size * i + 4, track_plan.keys[i].matrix);
        }
        put(track, 0x128, track_plan.keys.empty() ? nullptr : keys);
        // The first track hangs from the animation at 0x100, each later one from the track before
        // it at 0x158.
        put(previous ? previous : animation, previous ? 0x158 : 0x100, track);
        if (!previous) first_track_ = track;
        previous = track;
    }
    return animation;
}

}  // namespace fixture
