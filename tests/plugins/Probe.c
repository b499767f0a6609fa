/* Plug-ins for the tests, one source built in variants (see CMakeLists.txt):
 *   Probe.so         two commands; every code it receives becomes an output message; on
 *                    "compiler starting" it sets the local-temp-folder flag; probeCallbacks()
 *                    gives the table it was handed.
 *   Unterminated.so  one command whose name fills its 40 bytes without a NUL; no details text.
 *   HugeCount.so     announces 4,294,967,295 commands (and would fill that many).
 *   NoOnAction.so    lacks the required onAction.
 *   NotAPlugin.so    a library without any plug-in entry point. */
#include <stdio.h>

#include "ordwell/plugin.h"

#ifdef NOT_A_PLUGIN
__attribute__((visibility("default"))) int unrelated(void) { return 7; }
#else

#ifndef ACTION_COUNT
#define ACTION_COUNT 2u
#endif

static const PluginCallbacks* host;

ORDWELL_PLUGIN_EXPORT const PluginCallbacks* probeCallbacks(void) { return host; }

int32_t getEngineVersion(void) { return 1; }

uint32_t registerPlugin(const PluginCallbacks* callbacks) {
  host = callbacks;
  return ACTION_COUNT;
}

void registerActions(PluginAction* actions) {
#if defined(UNTERMINATED)
  for (int i = 0; i < ORDWELL_ACTION_NAME_UNITS; ++i) actions[0].name[i] = u'W';
  actions[0].actionCode = 700;
#else
  for (uint32_t i = 0; i < ACTION_COUNT; ++i) {
    const char16_t name[] = {u'P', u'r', u'o', u'b', u'e', u' ', (char16_t)(u'1' + i % 9), 0};
    for (int k = 0; k < 8; ++k) actions[i].name[k] = name[k];
    actions[i].actionCode = 501 + (int32_t)i;
  }
#endif
}

const char16_t* getPluginDetails(void) {
#ifdef UNTERMINATED
  return NULL;
#else
  return u"Probe: a plug-in of the tests";
#endif
}

#ifndef WITHOUT_ON_ACTION
int32_t onAction(int32_t code) {
  if (!host) return 0;
  if (code == ORDWELL_EVENT_COMPILER_STARTING) host->setProjectFlag(1, ORDWELL_FLAG_LOCAL_TEMP_FOLDER);
  char text[32];
  snprintf(text, sizeof text, "Probe: %d", (int)code);
  char16_t units[32];
  int n = 0;
  for (; text[n]; ++n) units[n] = (unsigned char)text[n];
  units[n] = 0;
  host->setProjectText(units, ORDWELL_TEXT_OUTPUT_MESSAGE);
  return 0;
}
#endif

int32_t unregisterPlugin(void) {
  host = NULL;
  return 0;
}
#endif
