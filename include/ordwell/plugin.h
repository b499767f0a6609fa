/* Ordwell plug-in interface.
 *
 * A plug-in is a shared library placed in the folder "Plugins" beside the ordwell program. At
 * start-up Ordwell loads every "*.so" there ("*.dll" on Windows) and looks up the entry points
 * below by their plain names; a library that lacks one of the five required ones is not a plug-in
 * and is skipped silently. Enabled plug-ins (Tools > Plugin Manager...) receive the events listed here and have
 * their commands shown in Tools > Plugins.
 *
 * Text is UTF-16 (char16_t), NUL-terminated. Every entry point and callback is a plain C function.
 * Ordwell calls every entry point on its user-interface thread. Callbacks are best called from
 * inside onAction: called from a thread of the plug-in, a callback waits for the user-interface
 * thread, so onAction must never wait for such a thread.
 *
 * "ordwell-cli plugins --dir DIR" loads every library of DIR the way Ordwell does and shows what
 * it found: a quick check for plug-in authors.
 */
#ifndef ORDWELL_PLUGIN_H
#define ORDWELL_PLUGIN_H

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
#define ORDWELL_PLUGIN_EXTERN extern "C"
#else
#define ORDWELL_PLUGIN_EXTERN
#endif
/* Put in front of each entry point of a plug-in. */
#ifdef _WIN32
#define ORDWELL_PLUGIN_EXPORT ORDWELL_PLUGIN_EXTERN __declspec(dllexport)
#else
#define ORDWELL_PLUGIN_EXPORT ORDWELL_PLUGIN_EXTERN __attribute__((visibility("default")))
#endif

/* ---- Events: the codes Ordwell passes to onAction on its own --------------------------------- */
#define ORDWELL_EVENT_COMPILER_STARTING 0    /* a build's compiler is about to be started */
#define ORDWELL_EVENT_COMPILER_ENDED 1       /* the compiler has ended */
#define ORDWELL_EVENT_PROJECT_WRITING 2      /* a project file or temporary project is about to be written */
#define ORDWELL_EVENT_PROJECT_WRITTEN 3      /* it has been written */
#define ORDWELL_EVENT_PROJECT_READING 4      /* a project file is about to be read */
#define ORDWELL_EVENT_PROJECT_READ 5         /* the project has been read */
#define ORDWELL_EVENT_BUILD_SOURCE_WRITING 6 /* the build source is about to be written */
#define ORDWELL_EVENT_BUILD_SOURCE_WRITTEN 7 /* the build source has been written */
#define ORDWELL_EVENT_DOCUMENT_READING 8     /* a source document is about to be read */
#define ORDWELL_EVENT_DOCUMENT_READ 9        /* the source document has been read */
#define ORDWELL_EVENT_DOCUMENT_WRITING 10    /* a source document is about to be written */
#define ORDWELL_EVENT_DOCUMENT_WRITTEN 11    /* the source document has been written */
#define ORDWELL_EVENT_ABOUT 12               /* "About..." pressed in the Plugin Manager, for this plug-in */
/* onAction receives these codes and the action codes of the plug-in's own commands alike: choose
 * action codes that differ from the event codes. */

/* ---- Selectors of the callbacks --------------------------------------------------------------- */
/* getProjectValue: 0 = number of source files of the project (main file and includes). Any other
 * selector gives 0. setProjectValue changes nothing: it returns -4 for selector 0 (read-only) and
 * -3 for any other selector (unknown). */
#define ORDWELL_VALUE_FILE_COUNT 0
#define ORDWELL_STATUS_READ_ONLY (-4)
#define ORDWELL_STATUS_UNKNOWN (-3)

/* getProjectFlag / setProjectFlag. Setting a flag refreshes the project's panes. */
#define ORDWELL_FLAG_COMPRESS_MEDIA 0
#define ORDWELL_FLAG_ENCRYPT_MEDIA 1
#define ORDWELL_FLAG_REMOVE_SAFETY_CODE 2
#define ORDWELL_FLAG_SAFE_ARRAYS 3
#define ORDWELL_FLAG_LOCAL_TEMP_FOLDER 4
#define ORDWELL_FLAG_EXTERNALISE_DLLS 5

/* getProjectText copies / setProjectText stores:
 *   0  the project file's path          / the project's folder
 *   1  the temporary project's path     / the path the project is written to
 *   2  the help example's build source  / the project's final source
 *   3  the fourth source file's path (empty with fewer files) / nothing (read-only)
 *   4  nothing (write-only)             / a message row in the Output pane
 *   5  graphics mode, 6 application title, 7 icon, 8 executable (both ways)
 * getProjectText writes the text and its NUL only when size (in char16_t units) is at least the
 * text's length + 1; otherwise, and for selectors 4 and above 8, the buffer is left untouched. */
#define ORDWELL_TEXT_PROJECT_FILE 0
#define ORDWELL_TEXT_WRITE_PATH 1
#define ORDWELL_TEXT_FINAL_SOURCE 2
#define ORDWELL_TEXT_FOURTH_FILE 3
#define ORDWELL_TEXT_OUTPUT_MESSAGE 4
#define ORDWELL_TEXT_GRAPHICS_MODE 5
#define ORDWELL_TEXT_APP_TITLE 6
#define ORDWELL_TEXT_ICON 7
#define ORDWELL_TEXT_EXECUTABLE 8

/* ---- The callback table handed to registerPlugin ----------------------------------------------- */
/* Valid from registerPlugin until unregisterPlugin; seven pointer-sized entries in this order. */
typedef struct PluginCallbacks {
  int32_t (*getProjectValue)(int32_t selector);
  int32_t (*setProjectValue)(int32_t value, int32_t selector);
  uint8_t (*getProjectFlag)(int32_t selector);
  void (*setProjectFlag)(uint8_t value, int32_t selector);
  void (*getProjectText)(char16_t* buffer, uint32_t size, int32_t selector);
  void (*setProjectText)(const char16_t* text, int32_t selector);
  void* reserved; /* always null */
} PluginCallbacks;

/* ---- One command of a plug-in: 52 bytes, no gaps between elements -------------------------------- */
#define ORDWELL_ACTION_NAME_UNITS 20 /* 40 bytes: at most 19 characters and the NUL */
typedef struct PluginAction {
  char16_t name[ORDWELL_ACTION_NAME_UNITS]; /* offset 0: the menu item text, written by the plug-in */
  int32_t actionCode;                       /* offset 40: passed to onAction when chosen */
  int32_t unused;                           /* offset 44: not read by Ordwell */
  int32_t commandNumber;                    /* offset 48: the menu command number, written by Ordwell */
} PluginAction;

#ifdef __cplusplus
static_assert(sizeof(PluginAction) == 52, "PluginAction is 52 bytes");
static_assert(sizeof(PluginCallbacks) == 7 * sizeof(void*), "seven pointer-sized entries");
#else
_Static_assert(sizeof(PluginAction) == 52, "PluginAction is 52 bytes");
_Static_assert(sizeof(PluginCallbacks) == 7 * sizeof(void*), "seven pointer-sized entries");
#endif

/* The most commands one plug-in may offer: the Plugins menu's range of command numbers. A plug-in
 * announcing more is refused. */
#define ORDWELL_MAX_ACTIONS 101
#define ORDWELL_FIRST_COMMAND_NUMBER 33061

/* ---- Entry points a plug-in exports ------------------------------------------------------------- */
/* Required; never called (its meaning is the plug-in's). */
typedef int32_t (*getEngineVersionFn)(void);
/* Required. Called once after loading, enabled or not; returns how many commands the plug-in offers. */
typedef uint32_t (*registerPluginFn)(const PluginCallbacks* callbacks);
/* Optional. Called once after registerPlugin when it returned a non-zero count, with an array of
 * that many elements (zero-filled) to fill with names and action codes. Without it, no commands. */
typedef void (*registerActionsFn)(PluginAction* actions);
/* Required. The text shown in the Plugin Manager; Ordwell copies it at once and never frees it. */
typedef const char16_t* (*getPluginDetailsFn)(void);
/* Required. An event code, ORDWELL_EVENT_ABOUT or one of the plug-in's action codes; the result is
 * ignored. */
typedef int32_t (*onActionFn)(int32_t code);
/* Required. Called once when Ordwell ends, enabled or not; the result is ignored. */
typedef int32_t (*unregisterPluginFn)(void);

/* The same as declarations, so that a plug-in's definitions are checked against them. */
ORDWELL_PLUGIN_EXPORT int32_t getEngineVersion(void);
ORDWELL_PLUGIN_EXPORT uint32_t registerPlugin(const PluginCallbacks* callbacks);
ORDWELL_PLUGIN_EXPORT void registerActions(PluginAction* actions);
ORDWELL_PLUGIN_EXPORT const char16_t* getPluginDetails(void);
ORDWELL_PLUGIN_EXPORT int32_t onAction(int32_t code);
ORDWELL_PLUGIN_EXPORT int32_t unregisterPlugin(void);

#endif /* ORDWELL_PLUGIN_H */
