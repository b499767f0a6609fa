#include "model_repair.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "x_text_writer.h"

namespace pellex {
namespace {

bool has_faces(const Frame& frame) { return frame.mesh && !frame.mesh->faces.empty(); }

std::string mesh_of(const Frame& frame) { return "mesh of frame " + quoted(frame.name); }

// Adds the influences of from to into; a vertex both list gets the sum of its weights.
void add_influences(Bone& into, const Bone& from) {
    std::unordered_map<uint32_t, size_t> position;
    for (size_t i = 0; i < into.vertices.size(); ++i) position.try_emplace(into.vertices[i], i);
    for (size_t i = 0; i < from.vertices.size(); ++i) {
        auto [entry, added] = position.try_emplace(from.vertices[i], into.vertices.size());
        if (added) {
            into.vertices.push_back(from.vertices[i]);
            into.weights.push_back(from.weights[i]);
        } else {
            into.weights[entry->second] += from.weights[i];
        }
    }
}

// Readers refuse a mesh whose bones repeat a frame. Two such bones with the
// same offset move their vertices alike, so one bone with the influences of
// both deforms the mesh the same way.
void join_repeated_bones(Frame& frame, std::vector<std::string>& repairs) {
    Mesh& mesh = *frame.mesh;
    std::vector<Bone> joined;
    std::map<std::string, size_t> by_name;  // written frame name -> index in joined
    std::vector<std::string> repeated;
    for (Bone& bone : mesh.bones) {
        std::string name = x_name(bone.frame_name);
        auto [entry, first] = by_name.try_emplace(name, joined.size());
        if (first) {
            joined.push_back(std::move(bone));
            continue;
        }
        Bone& kept = joined[entry->second];
        if (kept.offset != bone.offset)
            throw InvalidObject("the " + mesh_of(frame) + " has bones for frame " + quoted(name) +
                                " with different offset matrices");
        add_influences(kept, bone);
        if (std::find(repeated.begin(), repeated.end(), name) == repeated.end()) repeated.push_back(name);
    }
    mesh.bones = std::move(joined);
    for (const std::string& name : repeated)
        repairs.push_back("The " + mesh_of(frame) + " has more than one bone for frame " + quoted(name) +
                          "; they are joined into one");
}

}  // namespace

std::vector<std::string> repair_for_readers(Model& model) {
    if (std::none_of(model.frames.begin(), model.frames.end(), has_faces))
        throw InvalidObject("it has no mesh with faces");
    std::vector<std::string> repairs;
    for (Frame& frame : model.frames) {
        if (!frame.mesh) continue;
        if (frame.mesh->faces.empty()) {
            repairs.push_back("The " + mesh_of(frame) + " has no faces; it is left out");
            frame.mesh.reset();
            continue;
        }
        join_repeated_bones(frame, repairs);
    }
    return repairs;
}

}  // namespace pellex
