// The test host: loads the shared object as the model-conversion host does,
// hands it objects laid out in memory by the host's tables and checks the
// written files. Every file it leaves behind is listed with its expected
// numbers of meshes, bones and animations for the independent read-back.
#include <dlfcn.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host_object_builder.h"
#include "x_tree.h"

namespace {

namespace fs = std::filesystem;
using fixture::XNode;

// Set by main before the tests run and emptied there, so a test may rely on finding only what this
// run wrote.
fs::path output_folder;

// The exports as plain function pointers. The casts in library() are unchecked, so these
// signatures must be kept equal to those of the shared object by hand.
struct Library {
    const char* (*get_format)();
    const char* (*get_format_app)();
    void (*convert_object)(void* object, const char* path);
};

// Loads on the first call and keeps the result for the whole run. The handle is not closed, so the
// pointers stay valid. If loading throws, the static stays unset and the next call tries again.
const Library& library() {
    static const Library loaded = [] {
        // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the
        // load instead of a later call. RTLD_LOCAL keeps its symbols from being used to resolve
        // those of libraries loaded afterwards.
        void* handle = dlopen(PELLEX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw std::runtime_error(dlerror());
        auto find = [handle](const char* name) {
            void* symbol = dlsym(handle, name);
            if (!symbol) throw std::runtime_error(std::string("no export ") + name);
            return symbol;
        };
        return Library{reinterpret_cast<const char* (*)()>(find("GetFormat")),
                       reinterpret_cast<const char* (*)()>(find("GetFormatApp")),
                       reinterpret_cast<void (*)(void*, const char*)>(find("ConvertObject"))};
    }();
    return loaded;
}

// A file that cannot be opened gives an empty string, not an exception, so a missing output shows
// up as a failed comparison in the caller.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The temporary stream is destroyed at the end of the statement,
// which closes the file, so the text can be read as soon as this returns.
void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Calls ConvertObject and returns the lines it wrote to standard error: its messages.
std::vector<std::string> convert(void* object, const char* target) {
    // Anything buffered earlier must go to the real standard error before the descriptor is
    // switched, or it would be counted among the messages.
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    int saved = dup(STDERR_FILENO);
    // The switch is made on the descriptor, not on the stdio stream, so it also catches output the
    // shared object writes to descriptor 2 by other means. It holds for the whole process, so
    // output of other threads would be caught as well.
    dup2(fileno(capture), STDERR_FILENO);
    library().convert_object(object, target);
    // Flushed while descriptor 2 still leads to the capture file; after the next step, buffered
    // messages would go to the terminal and be missing from the result.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);

    // The duplicated descriptor shares its file offset with capture, so after the writes it stands
    // at the end and must be moved back before reading.
    std::rewind(capture);
    std::vector<std::string> lines;
    // A message longer than 1023 characters would come back as several entries.
    char line[1024];
    while (std::fgets(line, sizeof line, capture)) lines.emplace_back(line, strcspn(line, "\n"));
    std::fclose(capture);
    return lines;
}

std::vector<std::string> convert(fixture::HostObject& host, const fs::path& target) {
    return convert(host.object(), target.string().c_str());
}

// ConvertObject on a thread with a small stack, as some hosts call it.
std::vector<std::string> convert_on_small_stack(fixture::HostObject& host, const fs::path& target) {
    constexpr size_t stack_size = 256 * 1024;
    // Everything the thread needs and returns. It lives on the caller's stack, which is sound only
    // because the caller joins the thread before leaving.
    struct Call {
        fixture::HostObject& host;
        std::string target;
        std::vector<std::string> messages;
    } call{host, target.string(), {}};
    // Captures nothing, so that it converts to the plain function pointer pthread_create takes;
    // the data travels through argument instead.
    auto run = [](void* argument) -> void* {
        Call& call = *static_cast<Call*>(argument);
        call.messages = convert(call.host.object(), call.target.c_str());
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stack_size);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, run, &call) != 0) throw std::runtime_error("no thread");
    pthread_attr_destroy(&attributes);
    // The join also orders the accesses: messages is written by the thread and may be read only
    // after this.
    pthread_join(thread, nullptr);
    return call.messages;
}

// What the independent readers must find in a file this test wrote.
void expect_readback(const fs::path& file, int meshes, int bones, int animations, int frames) {
    // Appends one line per file, so the list grows over the tests of a run and starts anew only
    // because main empties the folder. The last number counts Frame objects including Root_Frame:
    // small-New.X has Root_Frame and Body, hence 2.
    std::ofstream(output_folder / "expected-counts.txt", std::ios::app)
        << file.filename().string() << ' ' << meshes << ' ' << bones << ' ' << animations << ' ' << frames << '\n';
}

XNode written(const fs::path& file) { return fixture::parse_x_text(read_file(file)); }

std::vector<std::string> names_of(const std::vector<const XNode*>& nodes) {
    std::vector<std::string> names;
    for (const XNode* node : nodes) names.push_back(node->name);
    return names;
}

const std::vector<std::string> no_messages;

// Temporary files of a save of output that are still there.
std::vector<std::string> leftovers(const fs::path& output) {
    std::vector<std::string> names;
    // Iterating a folder that does not exist would throw, and one failure case saves into such a
    // folder.
    if (!fs::exists(output.parent_path())) return names;
    // The trailing dot keeps the output itself out of the result: for small-New.X, the name
    // small-New.X.tmp matches but small-New.X does not.
    std::string prefix = output.filename().string() + ".";
    for (const fs::directory_entry& entry : fs::directory_iterator(output.parent_path())) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    return names;
}

TEST(ConvertObject, NamesTheFormat) {
    EXPECT_STREQ(library().get_format(), "X");
    EXPECT_STREQ(library().get_format_app(), "XNA");
}

// The smallest object that uses a mesh, a skin and an animation together. The failure tests take
// it and break one thing, reaching the mesh through root.children[0], so Body must stay the first
// child of the root.
fixture::ObjectPlan small_skinned_object() {
    fixture::MeshPlan mesh = fixture::textured_quad();
    mesh.bones = {{"Body", {0, 1}, {1.0f, 0.5f}, fixture::translation(0, 0, -1)}};
    return {{"Scene", fixture::identity, {}, {{"Body", fixture::translation(1, 2, 3), mesh, {}}}},
            {},
            fixture::AnimationPlan{2, {{"Body", fixture::moving_keys(2)}}}};
}

TEST(ConvertObject, WritesTheTextXFile) {
    fixture::HostObject host(small_skinned_object());
    EXPECT_EQ(convert(host, output_folder / "small.x"), no_messages);
    // Compares the whole file byte for byte, so number format, separators and indentation are all
    // fixed here. The root is written as Root_Frame whatever its name, here Scene. Vertices 0 and
    // 1 have one influence each, so the skin header reads 1 per vertex, 3 per face and 1 bone.
    EXPECT_EQ(read_file(output_folder / "small-New.X"), R"(xof 0303txt 0032

AnimTicksPerSecond {
 20;
}

Frame Root_Frame {
 FrameTransformMatrix {
  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;
 }
 Frame Body {
  FrameTransformMatrix {
   1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,1.0,2.0,3.0,1.0;;
  }
  Mesh {
   4;
   0.0;0.0;0.0;,
   1.0;0.0;0.0;,
   1.0;1.0;0.0;,
   0.0;1.0;0.0;;
   2;
   3;0,1,2;,
   3;0,2,3;;
   MeshNormals {
    4;
    0.0;0.0;1.0;,
    0.0;0.0;1.0;,
    0.0;0.0;1.0;,
    0.0;0.0;1.0;;
    2;
    3;0,1,2;,
    3;0,2,3;;
   }
   MeshTextureCoords {
    4;
    0.0;0.0;,
    1.0;0.0;,
    1.0;1.0;,
    0.0;1.0;;
   }
   MeshMaterialList {
    1;
    2;
    0,
    0;
    Material {
     0.5,0.25,1.0,1.0;;
     8.0;
     0.1,0.2,0.3;;
     0.4,0.5,0.6;;
     TextureFilename {
      "skin.dds";
     }
    }
   }
   XSkinMeshHeader {
    1;
    3;
    1;
   }
   SkinWeights {
    "Body";
    2;
    0,
    1;
    1.0,
    0.5;
    1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,-1.0,1.0;;
   }
  }
 }
}

AnimationSet Anim-1 {
 Animation {
  AnimationKey {
   4;
   2;
   0;16;1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;,
   1;16;1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,1.0,0.0,0.0,1.0;;;
  }
  { Body }
 }
}
)");
    expect_readback("small-New.X", 1, 1, 1, 2);
}

TEST(ConvertObject, ObjectWithoutAnimationHasNoAnimationSet) {
    // The mesh sits on the root and the child has none, so this also covers a mesh written
    // directly in Root_Frame and a frame that holds nothing but its matrix.
    fixture::HostObject host(
        {{"Scene", fixture::identity, fixture::textured_quad(), {{"Lid", fixture::identity, {}, {}}}}, {}, {}});
    EXPECT_EQ(convert(host, output_folder / "still.x"), no_messages);
    XNode file = written(output_folder / "still-New.X");
    EXPECT_FALSE(file.has("AnimationSet"));
    const XNode& root = file.frame("Root_Frame");
    EXPECT_TRUE(root.has("Mesh"));
    EXPECT_TRUE(root.frame("Lid").has("FrameTransformMatrix"));
    expect_readback("still-New.X", 1, 0, 0, 2);
}

// A character skeleton: all eight body groups and the three end nubs, with a
// skinned mesh on the root and a track for the pelvis and the head.
fixture::ObjectPlan character(size_t keys) {
    using fixture::FramePlan;
    auto frame = [](const char* name, std::vector<FramePlan> children = {}) {
        return FramePlan{name, fixture::identity, {}, std::move(children)};
    };
    // The tree is put together from the tips inward, as a plan holds its children by value. It
    // comes to 11 frames, which with Root_Frame makes the 12 given to expect_readback.
    FramePlan arm = frame("Bip01 L UpperArm", {frame("Bip01 L Hand", {frame("Bip01 L Finger0Nub")})});
    FramePlan head = frame("Bip01 Head", {frame("Bip01 HeadNub")});
    FramePlan leg =
        frame("Bip01 L Thigh", {frame("Bip01 L Calf", {frame("Bip01 L Foot", {frame("Bip01 L Toe0Nub")})})});
    FramePlan pelvis = frame("Bip01 Pelvis", {frame("Bip01 Spine", {head, arm}), leg});
    fixture::MeshPlan skin = fixture::textured_quad();
    skin.bones = {{"Bip01 Pelvis", {0, 1}, {1, 1}}, {"Bip01 Head", {2, 3}, {1, 1}}};
    // The same number serves as the length of the animation and as the key count of both tracks,
    // so the full length fits each track and no shortening warning appears.
    return {{"Scene", fixture::identity, skin, {pelvis}},
            {},
            fixture::AnimationPlan{
                static_cast<uint32_t>(keys),
                {{"Bip01 Pelvis", fixture::moving_keys(keys)}, {"Bip01 Head", fixture::moving_keys(keys)}}}};
}

TEST(ConvertObject, CharacterWithEntityFileGetsTheEntityRangesWithoutRepeats) {
    // The entity file lies beside the target, with or without an extension.
    const std::pair<const char*, const char*> targets[] = {{"hero.x", "hero"}, {"villain", "villain"}};
    for (const auto& [target, stem] : targets) {
        // The first line stands before the marker and must have no effect. Slots 2 and 3 name the
        // same frames, so only the lower one is exported, as MoveSlow.
        write_file(output_folder / (std::string(stem) + ".zqe"),
                   "name = hero\n;animationinfo\nanim2 = 10, 20\nanim3 = 10, 20\n");
        fixture::HostObject host(character(30));
        EXPECT_EQ(convert(host, output_folder / target), no_messages);
        std::string output = std::string(stem) + "-New.X";
        XNode file = written(output_folder / output);

        ASSERT_EQ(names_of(file.all("AnimationSet")), std::vector<std::string>{"MoveSlow"}) << target;
        const XNode& set = file.one("AnimationSet");
        ASSERT_EQ(set.all("Animation").size(), 2u);
        const XNode& pelvis = *set.all("Animation")[0];
        EXPECT_EQ(pelvis.references, std::vector<std::string>{"Bip01_Pelvis"});
        const std::vector<std::string>& keys = pelvis.one("AnimationKey").values;
        // Type, count, then per key: time, 16, 16 values. Frames 10 to 20, timed from frame 10.
        ASSERT_EQ(keys.size(), 2u + 11 * 18);
        // Frames 10 to 20 include both ends, which makes 11 keys. A key takes 18 values, so the
        // times stand at 2, 20, 38 and so on, up to 2 + 10 * 18 for the last.
        EXPECT_EQ(keys[1], "11");
        EXPECT_EQ(keys[2], "0");
        // The 16 matrix values begin at index 4, after the time and the 16. The x translation is
        // the thirteenth of them, at index 16. It still reads 10.0 while the time has been moved
        // to 0, which shows that the right frame was taken.
        EXPECT_EQ(keys[2 + 14], "10.0");  // translation of frame 10
        EXPECT_EQ(keys[2 + 10 * 18], "10");
        expect_readback(output, 1, 2, 1, 12);
    }
}

// An entity file that is not one is reported and ignored at once: a FIFO with no
// writer is not waited on, a device or a huge file is not read, and the
// character is exported as if it had no entity file.
TEST(ConvertObject, EntityFileThatIsNoRegularFileOrTooLargeIsIgnored) {
    struct Case {
        const char* stem;
        // An ASSERT that fails inside one of these functions leaves only that function; the loop
        // below goes on with the case.
        void (*plant)(const fs::path& entity);
        const char* message;
    };
    const Case cases[] = {
        {"piped", [](const fs::path& entity) { ASSERT_EQ(mkfifo(entity.c_str(), 0600), 0); },
         "is not a regular file; it is ignored"},
        {"zeroed", [](const fs::path& entity) { fs::create_symlink("/dev/zero", entity); },
         "is not a regular file; it is ignored"},
        {"bloated",
         [](const fs::path& entity) {
             // The start of the file is valid entity text, so reading it despite its size would
             // give a MoveSlow set and fail the check for Anim-1 below.
             write_file(entity, ";animationinfo\nanim2 = 10, 20\n");
             ASSERT_EQ(truncate(entity.c_str(), 5ll << 30), 0);  // sparse
         },
         "is larger than 1 MB; it is ignored"},
    };
    for (const Case& c : cases) {
        fs::path entity = output_folder / (std::string(c.stem) + ".zqe");
        c.plant(entity);
        fixture::HostObject host(character(30));
        EXPECT_EQ(convert(host, output_folder / (std::string(c.stem) + ".x")),
                  std::vector<std::string>{"Pellex Warning: Entity file \"" + entity.string() + "\" " + c.message})
            << c.stem;
        // Removes the link and not what it points to. It also keeps the FIFO and the huge file out
        // of the folder that is read back.
        fs::remove(entity);
        std::string output = std::string(c.stem) + "-New.X";
        // Without a usable entity file, a character of 30 keys is exported as one animation under
        // the default name.
        EXPECT_EQ(names_of(written(output_folder / output).all("AnimationSet")), std::vector<std::string>{"Anim-1"})
            << c.stem;
        expect_readback(output, 1, 2, 1, 12);
    }
}

TEST(ConvertObject, CharacterWithoutEntityFileUsesTheDefaultSlots) {
    // The highest default range ends at frame 941, and counting from 0 that takes 942 keys. With
    // fewer, a track would end before the last range does.
    fixture::HostObject host(character(942));
    EXPECT_EQ(convert(host, output_folder / "soldier.x"), no_messages);
    XNode file = written(output_folder / "soldier-New.X");
    std::vector<std::string> sets = names_of(file.all("AnimationSet"));
    // One set for each default slot that still has a range after repeats are cleared, the same 37
    // that the slot test lists.
    ASSERT_EQ(sets.size(), 37u);
    // Sets follow slot order. The eighth is NEWClimb of slot 10, because slots 7 to 9 have no
    // range.
    EXPECT_EQ(std::vector<std::string>(sets.begin(), sets.begin() + 8),
              (std::vector<std::string>{"Spawn", "Idle", "MoveSlow", "StrafeLeft", "StrafeRight", "MoveFast",
                                        "ReloadWeapon", "NEWClimb"}));
    EXPECT_EQ(sets.back(), "WeaponFreeformMove");
    // Spawn covers frames 190 to 209.
    const std::vector<std::string>& spawn =
        file.all("AnimationSet")[0]->all("Animation")[0]->one("AnimationKey").values;
    // 190 to 209 with both ends makes 20 keys, and the x translation of the first one is its frame
    // number.
    EXPECT_EQ(spawn[1], "20");
    EXPECT_EQ(spawn[2 + 14], "190.0");
    expect_readback("soldier-New.X", 1, 2, 37, 12);
}

TEST(ConvertObject, ShortCharacterWithoutEntityFileIsOneAnimation) {
    // These keys are frames 0 to 188. Some default ranges would fit, such as 0 to 19 of slot 11,
    // yet the character is not split: the single set holds all 189 keys.
    fixture::HostObject host(character(189));
    EXPECT_EQ(convert(host, output_folder / "scout.x"), no_messages);
    XNode file = written(output_folder / "scout-New.X");
    EXPECT_EQ(names_of(file.all("AnimationSet")), std::vector<std::string>{"Anim-1"});
    EXPECT_EQ(file.one("AnimationSet").all("Animation")[0]->one("AnimationKey").values[1], "189");
    expect_readback("scout-New.X", 1, 2, 1, 12);
}

TEST(ConvertObject, MeshWithoutTextureCoordinatesWritesWholeFacesAndNoMaterial) {
    // Six floats per vertex, a position and then a normal, with no texture coordinates. The
    // texture name is given on purpose: it must not reach the file, since the material is left out
    // along with the coordinates.
    fixture::MeshPlan mesh{
        0x012, 3, {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1}, {0, 1, 2, 2, 1, 0, 1}, {"unused.dds"},
        {},    {}};
    fixture::HostObject host({{"Scene", fixture::identity, {}, {{"Shard", fixture::identity, mesh, {}}}}, {}, {}});
    EXPECT_EQ(convert(host, output_folder / "shard.x"), no_messages);
    XNode file = written(output_folder / "shard-New.X");
    const XNode& written_mesh = file.frame("Root_Frame").frame("Shard").one("Mesh");
    // 3 vertices, 9 coordinates, 2 faces of 4 values each: the seventh index is dropped.
    EXPECT_EQ(written_mesh.values.size(), 1u + 9 + 1 + 2 * 4);
    // Index 10 is the face count, after the vertex count and 9 coordinates. MeshNormals is laid
    // out alike, so its face count has the same index and must agree.
    EXPECT_EQ(written_mesh.values[10], "2");
    EXPECT_EQ(written_mesh.one("MeshNormals").values[10], "2");
    for (const char* absent : {"MeshTextureCoords", "MeshMaterialList", "Material", "TextureFilename"})
        EXPECT_FALSE(written_mesh.has(absent)) << absent;
    expect_readback("shard-New.X", 1, 0, 0, 2);
}

TEST(ConvertObject, SkinHeaderCountsEveryInfluence) {
    fixture::MeshPlan mesh = fixture::plain_quad();
    // Vertex 0 is listed four times: once by A and B, twice by C. D moves nothing.
    mesh.bones = {{"A", {0, 1, 2}, {1, 1, 1}}, {"B", {0, 3}, {0.5f, 1}}, {"C", {0, 0}, {0.25f, 0.25f}}, {"D", {}, {}}};
    auto bone_frame = [](const char* name) { return fixture::FramePlan{name, fixture::identity, {}, {}}; };
    fixture::HostObject host(
        {{"Scene", fixture::identity, mesh, {bone_frame("A"), bone_frame("B"), bone_frame("C"), bone_frame("D")}},
         {},
         {}});
    EXPECT_EQ(convert(host, output_folder / "rig.x"), no_messages);
    XNode file = written(output_folder / "rig-New.X");
    const XNode& written_mesh = file.frame("Root_Frame").one("Mesh");
    // Vertex 0 has the most influences: one from A, one from B and two from C, so 4. The value per
    // face is three times that, 12, and the last is the number of bones, which includes D.
    EXPECT_EQ(written_mesh.one("XSkinMeshHeader").values, (std::vector<std::string>{"4", "12", "4"}));
    std::vector<const XNode*> weights = written_mesh.all("SkinWeights");
    ASSERT_EQ(weights.size(), 4u);
    // The order is name, count, vertex numbers, weights and then the 16 values of the offset
    // matrix, which makes 22 values for two vertices.
    EXPECT_EQ(weights[1]->values, (std::vector<std::string>{"\"B\"", "2",   "0",   "3",   "0.5", "1.0", "1.0", "0.0",
                                                            "0.0",   "0.0", "0.0", "1.0", "0.0", "0.0", "0.0", "0.0",
                                                            "1.0",   "0.0", "0.0", "0.0", "0.0", "1.0"}));
    EXPECT_EQ(weights[3]->values.size(), 2u + 16);  // name, count 0, offset matrix
    expect_readback("rig-New.X", 1, 3, 0, 5);       // readers keep only the bones that move a vertex
}

TEST(ConvertObject, RangeBeyondATracksKeysIsShortenedForThatAndLaterTracks) {
    // The plan asks for 10 frames while the tracks hold 10, 6, 8 and 4 keys. The order matters,
    // because a shortened range stays shortened for the tracks that follow.
    fixture::HostObject host({{"Scene", fixture::identity, fixture::plain_quad(), {}},
                              {},
                              fixture::AnimationPlan{10,
                                                     {{"Scene", fixture::moving_keys(10)},
                                                      {"Scene", fixture::moving_keys(6)},
                                                      {"Scene", fixture::moving_keys(8)},
                                                      {"Scene", fixture::moving_keys(4)}}}});
    const std::string warning = "Pellex Warning: Animation export range is greater than the number of keys";
    EXPECT_EQ(convert(host, output_folder / "stutter.x"), (std::vector<std::string>{warning, warning}));
    std::vector<std::string> key_counts;
    XNode file = written(output_folder / "stutter-New.X");
    for (const XNode* animation : file.one("AnimationSet").all("Animation"))
        key_counts.push_back(animation->one("AnimationKey").values[1]);
    // The second track cuts the range to 6 and warns. The third has 8 keys, enough for 6, so it
    // writes 6 without a warning. The fourth cuts it to 4 and warns again, which gives the two
    // messages.
    EXPECT_EQ(key_counts, (std::vector<std::string>{"10", "6", "6", "4"}));
    expect_readback("stutter-New.X", 1, 0, 1, 1);
}

TEST(ConvertObject, TrackEndingBeforeTheRangeLeavesNoEmptyAnimation) {
    write_file(output_folder / "limper.zqe", ";animationinfo\nanim2 = 10, 20\n");
    fixture::ObjectPlan plan = character(30);
    // Inserted between pelvis and head, so that one track comes before the short one and one after
    // it. At the end of the list it would not show the effect on later tracks.
    plan.animation->tracks.insert(plan.animation->tracks.begin() + 1, {"Bip01 Spine", fixture::moving_keys(5)});
    fixture::HostObject host(plan);
    EXPECT_EQ(convert(host, output_folder / "limper.x"),
              std::vector<std::string>{"Pellex Warning: Animation export range is greater than the number of keys"});
    XNode file = written(output_folder / "limper-New.X");
    // The short track and every track after it have no key left in frames 10 to 20.
    std::vector<const XNode*> animations = file.one("AnimationSet").all("Animation");
    // The five spine keys are frames 0 to 4, so the shortened range ends before its start at 10.
    // The head has 30 keys but comes later and is lost with it; one warning covers both.
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0]->references, std::vector<std::string>{"Bip01_Pelvis"});
    expect_readback("limper-New.X", 1, 2, 1, 12);
}

TEST(ConvertObject, DollarFramesAreLeftOutOrRenamed) {
    // A leading dollar sign drops the frame together with its child Inside, while one further on,
    // as in Gun$1, only costs the frame its name and keeps its mesh.
    fixture::FramePlan helper{"$helper", fixture::identity, {}, {{"Inside", fixture::identity, {}, {}}}};
    fixture::FramePlan gun{"Gun$1", fixture::identity, fixture::plain_quad(), {}};
    fixture::FramePlan after{"After", fixture::identity, {}, {}};
    fixture::HostObject host({{"Scene", fixture::identity, {}, {helper, gun, after}}, {}, {}});
    EXPECT_EQ(convert(host, output_folder / "armed.x"), no_messages);
    XNode file = written(output_folder / "armed-New.X");
    const XNode& root = file.frame("Root_Frame");
    EXPECT_EQ(names_of(root.all("Frame")), (std::vector<std::string>{"NoName", "After"}));
    // The new name is written into the host's own frame and not just into the file. The cast
    // relies on the name standing at the very start of the frame in memory.
    EXPECT_STREQ(reinterpret_cast<const char*>(host.frame("Gun$1")), "NoName");
    expect_readback("armed-New.X", 1, 0, 0, 3);
}

TEST(ConvertObject, RootSiblingIsReportedAndLeftOut) {
    // The second part of the plan holds siblings of the root. The stray one has a mesh too, so the
    // mesh count of 1 below shows that its mesh is left out with it.
    fixture::HostObject host({{"Scene", fixture::identity, fixture::plain_quad(), {}},
                              {{"Stray", fixture::identity, fixture::plain_quad(), {}}},
                              {}});
    EXPECT_EQ(convert(host, output_folder / "stray.x"),
              std::vector<std::string>{"Pellex Warning: Unexpected root sibling"});
    XNode file = written(output_folder / "stray-New.X");
    EXPECT_EQ(names_of(file.all("Frame")), std::vector<std::string>{"Root_Frame"});
    EXPECT_FALSE(file.frame("Root_Frame").has("Frame"));
    expect_readback("stray-New.X", 1, 0, 0, 1);
}

// What readers refuse or crash on is repaired with a warning, and read back.
TEST(ConvertObject, FacelessMeshesAndRepeatedBonesAreRepairedForReaders) {
    fixture::MeshPlan cloud = fixture::plain_quad();
    cloud.indices = {0, 1};                            // not one whole face
    cloud.bones = {{"Bip01 Pelvis", {0, 1}, {1, 1}}};  // a skin on it made a reader crash
    fixture::MeshPlan body = fixture::textured_quad();
    // Both bones move vertex 1, with 0.5 each, and neither gives an offset matrix of its own.
    // Bones for one frame whose offsets differ cannot be joined and are an error, as the failure
    // test shows.
    body.bones = {{"Bip01 Pelvis", {0, 1}, {1, 0.5f}}, {"Bip01 Pelvis", {1, 2}, {0.5f, 1}}};
    auto frame = [](const char* name, std::optional<fixture::MeshPlan> mesh) {
        return fixture::FramePlan{name, fixture::identity, std::move(mesh), {}};
    };
    fixture::HostObject host(
        {{"Scene", fixture::identity, {}, {frame("Cloud", cloud), frame("Body", body), frame("Bip01 Pelvis", {})}},
         {},
         {}});
    EXPECT_EQ(convert(host, output_folder / "mended.x"),
              (std::vector<std::string>{"Pellex Warning: The mesh of frame \"Cloud\" has no faces; it is left out",
                                        "Pellex Warning: The mesh of frame \"Body\" has more than one bone for frame "
                                        "\"Bip01_Pelvis\"; they are joined into one"}));
    XNode file = written(output_folder / "mended-New.X");
    const XNode& root = file.frame("Root_Frame");
    EXPECT_FALSE(root.frame("Cloud").has("Mesh"));
    const XNode& skin = root.frame("Body").one("Mesh").one("SkinWeights");
    // The joined bone lists vertex 1 once, with the weights added: 0.5 + 0.5 = 1.0. Vertices 0 and
    // 2 keep their 1.0.
    EXPECT_EQ(std::vector<std::string>(skin.values.begin(), skin.values.begin() + 8),
              (std::vector<std::string>{"\"Bip01_Pelvis\"", "3", "0", "1", "2", "1.0", "1.0", "1.0"}));
    expect_readback("mended-New.X", 1, 1, 0, 4);
}

// Links planted at the output and at the name of the old temporary file lead
// to another file: the export replaces the link and writes through neither.
TEST(ConvertObject, PlantedLinksBesideTheTargetRedirectNothing) {
    fs::path victim = output_folder / "victim.txt";
    write_file(victim, "precious");
    fs::path output = output_folder / "planted-New.X";
    fs::create_symlink(victim, output);
    fs::create_symlink(victim, output.string() + ".tmp");
    fixture::HostObject host(small_skinned_object());
    EXPECT_EQ(convert(host, output_folder / "planted.x"), no_messages);
    EXPECT_EQ(read_file(victim), "precious");
    // symlink_status does not follow links, so this fails if the output is still the planted link,
    // even though that link leads to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(output)));
    EXPECT_NO_THROW(written(output));
    EXPECT_EQ(leftovers(output), std::vector<std::string>{"planted-New.X.tmp"});  // only the planted link
    // The export leaves this name alone, so the test has to remove it before the folder is read
    // back.
    fs::remove(output.string() + ".tmp");
    expect_readback("planted-New.X", 1, 1, 1, 2);
}

// An export killed before its rename leaves its temporary file; the next export of that output removes it.
TEST(ConvertObject, TemporaryFileOfAKilledExportIsRemovedByTheNext) {
    fs::path output = output_folder / "relic-New.X";
    // The random part between the output name and .tmp marks this as a temporary file of this
    // output. The plain .tmp name in the test above has no such part and stays.
    write_file(output.string() + ".k1LLed0x.tmp", "xof 0303txt 0032\nFrame Root_Frame {\n");
    fixture::HostObject host(small_skinned_object());
    EXPECT_EQ(convert(host, output_folder / "relic.x"), no_messages);
    EXPECT_EQ(leftovers(output), std::vector<std::string>{});
    EXPECT_NO_THROW(written(output));
    expect_readback("relic-New.X", 1, 1, 1, 2);
}

TEST(ConvertObject, HierarchyDeeperThanASmallStackIsWrittenWhole) {
    // 256 KB shared among 5000 levels leaves about 52 bytes for each, too little for a function
    // call per level. Code that walks the frames must therefore not recurse.
    constexpr size_t depth = 5000;
    fixture::HostObject host({{"Scene", fixture::identity, fixture::plain_quad(), {}}, {}, {}});
    host.add_chain("Scene", depth);
    EXPECT_EQ(convert_on_small_stack(host, output_folder / "deep.x"), no_messages);

    // Each link opens inside the one before, and everything closes at the end.
    std::istringstream text(read_file(output_folder / "deep-New.X"));
    size_t open_objects = 0, links = 0;
    for (std::string line; std::getline(text, line);) {
        if (line.find("Frame Link") != std::string::npos) {
            ++links;
            ASSERT_EQ(line.substr(line.find_first_not_of(' ')), "Frame Link" + std::to_string(links) + " {");
            // When link n opens, exactly n objects are open: Root_Frame and the n - 1 links before
            // it. Matrices and meshes must be closed by then.
            ASSERT_EQ(open_objects, links) << line;
        }
        // A line with both braces, such as a reference to a frame, opens and closes at once and
        // leaves the count as it is. One closing brace too many at the end would wrap the unsigned
        // count, which the check for 0 also catches.
        if (line.find('{') != std::string::npos && line.find('}') == std::string::npos) ++open_objects;
        if (line.find('}') != std::string::npos && line.find('{') == std::string::npos) --open_objects;
    }
    EXPECT_EQ(links, depth);
    EXPECT_EQ(open_objects, 0u);
    // Indentation must not make the file grow with the square of the depth.
    EXPECT_LT(fs::file_size(output_folder / "deep-New.X"), depth * 1000);
    expect_readback("deep-New.X", 1, 0, 0, depth + 1);
}

// Each failure is shown, the host goes on running, and an earlier output stays as it was.
TEST(ConvertObject, FailuresWriteNothingAndReturn) {
    fixture::ObjectPlan keyless = small_skinned_object();
    // Added after a good track, so the error comes up only once the first track has passed, and
    // still nothing may be written.
    keyless.animation->tracks.push_back({"Body", {}});
    fixture::ObjectPlan bad_index = small_skinned_object();
    bad_index.root.children[0].mesh->indices = {0, 1, 7};
    fixture::ObjectPlan meshless{{"Scene", fixture::identity, {}, {{"Hand", fixture::identity, {}, {}}}}, {}, {}};
    fixture::ObjectPlan torn_bone = small_skinned_object();
    // The first bone for Body has a translation as its offset and this one the identity. With two
    // different matrices the bones cannot be joined as in the repair test.
    torn_bone.root.children[0].mesh->bones.push_back({"Body", {2}, {1.0f}, fixture::identity});
    struct Case {
        const char* name;
        // Without a value the case passes a null pointer to ConvertObject.
        std::optional<fixture::ObjectPlan> object;
        fs::path target;
        std::string message;
    };
    const Case cases[] = {
        {"null object", std::nullopt, output_folder / "none.x", "Pellex Error: Not a valid object"},
        {"keyless track", keyless, output_folder / "keyless.x", "Pellex Error: Animation contains no matrix keys"},
        {"bad index", bad_index, output_folder / "broken.x",
         "Pellex Error: Not a valid object: the mesh of frame \"Body\" uses vertex 7 but has 4 vertices"},
        {"no mesh", meshless, output_folder / "bones.x", "Pellex Error: Not a valid object: it has no mesh with faces"},
        {"bones for one frame with two offsets", torn_bone, output_folder / "torn.x",
         "Pellex Error: Not a valid object: the mesh of frame \"Body\" has bones for frame \"Body\" with different "
         "offset matrices"},
        {"missing folder", small_skinned_object(), output_folder / "missing" / "lost.x",
         "Pellex Error: Failed to save model file"},
    };
    for (const Case& c : cases) {
        fs::path output = c.target.parent_path() / (c.target.stem().string() + "-New.X");
        // Plants an output whose text would show any change. The case with the missing folder is
        // left out, as there is nowhere to put the file.
        if (fs::exists(output.parent_path())) write_file(output, "earlier export");
        // The host object is built anew for each case, since an export may change the frames it is
        // given.
        std::optional<fixture::HostObject> host;
        if (c.object) host.emplace(*c.object);
        EXPECT_EQ(convert(host ? host->object() : nullptr, c.target.string().c_str()),
                  std::vector<std::string>{c.message})
            << c.name;
        if (fs::exists(output.parent_path())) {
            EXPECT_EQ(read_file(output), "earlier export") << c.name;
            // The planted text is not an X file and has no line in the expected counts, so it must
            // not remain for the read-back.
            fs::remove(output);
        }
        EXPECT_EQ(leftovers(output), std::vector<std::string>{}) << c.name;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the check of argc, because it removes the GoogleTest flags it recognises
    // from argv and leaves only the folder to be counted.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    output_folder = fs::absolute(argv[1]);
    // Deletes the given folder with all its contents, so it must be one that may be lost. Without
    // this, the list of expected counts would be appended to that of the last run, and the tests
    // that create links and FIFOs could find their names taken.
    fs::remove_all(output_folder);
    fs::create_directories(output_folder);
    return RUN_ALL_TESTS();
}
