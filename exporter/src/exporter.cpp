/*
 * Runs one export from start to end. The host's object is copied into a Model and repaired, the
 * skeleton class is settled, and frames and animation are written into one XTextWriter, whose text
 * is saved as the last step. InvalidObject is caught only around reading and repair, so the later
 * steps work on a model that has passed both.
 */
#include "exporter.h"

#include <string>
#include <vector>

#include "animation_writer.h"
#include "entity_file.h"
#include "export_paths.h"
#include "host_reader.h"
#include "model_repair.h"
#include "model_writer.h"
#include "output_file.h"
#include "skeleton_class.h"

namespace pellex {
namespace {

constexpr int ticks_per_second = 20;
constexpr int character_class = 3;

}  // namespace

void export_object(unsigned char* object, const char* target, const ShowMessage& show) {
    if (!object) {
        show(error_title, "Not a valid object");
        return;
    }
    if (!target || !*target) {
        show(error_title, "Failed to save model file");
        return;
    }
    Model model;
    std::vector<std::string> repairs;
    try {
        model = read_host_object(object);
        repairs = repair_for_readers(model);
    } catch (const InvalidObject& fault) {
        show(error_title, std::string("Not a valid object: ") + fault.what());
        return;
    }
    for (const std::string& repair : repairs) show(warning_title, repair);

    std::optional<std::string> entity_text = read_entity_file(entity_path(target), show);
    // front() must not be called on an empty track list, so no animation and an animation without
    // tracks both give 0 keys.
    size_t first_track_keys =
        model.animation && !model.animation->tracks.empty() ? model.animation->tracks.front().keys.size() : 0;
    SkeletonClass skeleton = classify_skeleton(model.frame_list_names, model.animation.has_value(), first_track_keys);
    // A character with its own entity file is split whatever its length.
    bool split = skeleton.value == character_class && (skeleton.split || entity_text);

    XTextWriter x;
    x.open("AnimTicksPerSecond");
    x.values(std::to_string(ticks_per_second) + ";");
    x.close();
    if (model.root_has_sibling) show(warning_title, "Unexpected root sibling");
    write_frames(x, model);
    // On false the text built so far is dropped: the return comes before save_file.
    if (model.animation && !write_animation(x, *model.animation, split, entity_text, show)) return;

    if (!save_file(output_path(target), x.text())) show(error_title, "Failed to save model file");
}

}  // namespace pellex
