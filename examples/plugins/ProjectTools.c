/* Example plug-in with three commands in Tools > Plugins that read and change the open project
 * through the callbacks:
 *   "Project Summary"     reports the file count, the project file, the title, the executable and
 *                         the safe-arrays flag;
 *   "Toggle Safe Arrays"  switches the safe-arrays flag (the Properties pane follows);
 *   "Exe From Title"      names the executable after the application title. */
#include <stdio.h>
#include <stdlib.h>

#include "ordwell/plugin.h"

enum { kSummary = 1001, kToggleSafeArrays = 1002, kExeFromTitle = 1003 };

static const PluginCallbacks* host;

/* ---- UTF-16 text in a fixed buffer ---- */
typedef struct {
  char16_t units[1024];
  size_t length;
} Text;

static void AppendUnits(Text* text, const char16_t* units) {
  for (; units && *units && text->length + 1 < sizeof text->units / sizeof text->units[0]; ++units)
    text->units[text->length++] = *units;
  text->units[text->length] = 0;
}

static void AppendAscii(Text* text, const char* ascii) {
  for (; *ascii && text->length + 1 < sizeof text->units / sizeof text->units[0]; ++ascii)
    text->units[text->length++] = (unsigned char)*ascii;
  text->units[text->length] = 0;
}

/* A project text of any length: getProjectText leaves the buffer untouched when the text and its
 * NUL do not fit, so a unit that no text begins with tells that the buffer must grow. Free it. */
static char16_t* ReadProjectText(int32_t selector) {
  for (uint32_t size = 64; size <= 65536; size *= 4) {
    char16_t* buffer = malloc(size * sizeof *buffer);
    if (!buffer) return NULL;
    buffer[0] = 0xFFFF;
    host->getProjectText(buffer, size, selector);
    if (buffer[0] != 0xFFFF) return buffer;
    free(buffer);
  }
  return NULL;
}

static void AppendProjectText(Text* text, int32_t selector) {
  char16_t* value = ReadProjectText(selector);
  AppendUnits(text, value);
  free(value);
}

static void Report(const Text* text) { host->setProjectText(text->units, ORDWELL_TEXT_OUTPUT_MESSAGE); }

/* ---- The commands ---- */
static void Summary(void) {
  Text text = {{0}, 0};
  char number[32];
  snprintf(number, sizeof number, "%d", (int)host->getProjectValue(ORDWELL_VALUE_FILE_COUNT));
  AppendAscii(&text, "ProjectTools: ");
  AppendAscii(&text, number);
  AppendAscii(&text, " source files in ");
  AppendProjectText(&text, ORDWELL_TEXT_PROJECT_FILE);
  AppendAscii(&text, "; title \"");
  AppendProjectText(&text, ORDWELL_TEXT_APP_TITLE);
  AppendAscii(&text, "\"; executable \"");
  AppendProjectText(&text, ORDWELL_TEXT_EXECUTABLE);
  AppendAscii(&text, host->getProjectFlag(ORDWELL_FLAG_SAFE_ARRAYS) ? "\"; safe arrays on" : "\"; safe arrays off");
  Report(&text);
}

static void ToggleSafeArrays(void) {
  const uint8_t on = !host->getProjectFlag(ORDWELL_FLAG_SAFE_ARRAYS);
  host->setProjectFlag(on, ORDWELL_FLAG_SAFE_ARRAYS);
  Text text = {{0}, 0};
  AppendAscii(&text, on ? "ProjectTools: safe arrays on" : "ProjectTools: safe arrays off");
  Report(&text);
}

static void ExeFromTitle(void) {
  Text name = {{0}, 0};
  AppendProjectText(&name, ORDWELL_TEXT_APP_TITLE);
  if (name.length == 0) return;
  AppendAscii(&name, ".exe");
  host->setProjectText(name.units, ORDWELL_TEXT_EXECUTABLE);
  Text text = {{0}, 0};
  AppendAscii(&text, "ProjectTools: executable is now ");
  AppendUnits(&text, name.units);
  Report(&text);
}

/* ---- Entry points ---- */
int32_t getEngineVersion(void) { return 1; }

uint32_t registerPlugin(const PluginCallbacks* callbacks) {
  host = callbacks;
  return 3;
}

static void SetAction(PluginAction* action, const char16_t* name, int32_t code) {
  size_t n = 0;
  for (; name[n] && n + 1 < ORDWELL_ACTION_NAME_UNITS; ++n) action->name[n] = name[n];
  action->name[n] = 0;
  action->actionCode = code;
}

void registerActions(PluginAction* actions) {
  SetAction(&actions[0], u"Project Summary", kSummary);
  SetAction(&actions[1], u"Toggle Safe Arrays", kToggleSafeArrays);
  SetAction(&actions[2], u"Exe From Title", kExeFromTitle);
}

const char16_t* getPluginDetails(void) {
  return u"Project Tools 1.0\r\nThree commands in Tools > Plugins that read and change the open project: "
         u"Project Summary, Toggle Safe Arrays and Exe From Title.";
}

int32_t onAction(int32_t code) {
  if (!host) return 0;
  switch (code) {
    case kSummary:
      Summary();
      break;
    case kToggleSafeArrays:
      ToggleSafeArrays();
      break;
    case kExeFromTitle:
      ExeFromTitle();
      break;
    case ORDWELL_EVENT_ABOUT: {
      Text text = {{0}, 0};
      AppendAscii(&text, "ProjectTools: an example plug-in of Ordwell with three commands in Tools > Plugins");
      Report(&text);
      break;
    }
    default: /* the other events are of no interest here */
      break;
  }
  return 0;
}

int32_t unregisterPlugin(void) {
  host = NULL;
  return 0;
}
