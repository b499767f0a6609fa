/* Example plug-in: offers no commands and reports every event it is told of as a message row in
 * the Output pane. Enable it in Tools > Plugin Manager... to watch what Ordwell tells plug-ins. */
#include <stdio.h>

#include "ordwell/plugin.h"

static const PluginCallbacks* host;

static const char* EventName(int32_t code) {
  static const char* const names[] = {
      "compiler starting",     "compiler ended",        "project writing",  "project written",
      "project reading",       "project read",          "build source writing", "build source written",
      "document reading",      "document read",         "document writing", "document written",
      "about",
  };
  return code >= 0 && code < (int32_t)(sizeof names / sizeof names[0]) ? names[code] : "unknown";
}

/* The messages are ASCII, so each byte is one UTF-16 unit. */
static void Report(const char* text) {
  char16_t units[128];
  size_t n = 0;
  for (; text[n] != '\0' && n + 1 < sizeof units / sizeof units[0]; ++n) units[n] = (unsigned char)text[n];
  units[n] = 0;
  if (host) host->setProjectText(units, ORDWELL_TEXT_OUTPUT_MESSAGE);
}

int32_t getEngineVersion(void) { return 1; }

uint32_t registerPlugin(const PluginCallbacks* callbacks) {
  host = callbacks;
  return 0; /* no commands, so registerActions is not needed */
}

const char16_t* getPluginDetails(void) {
  return u"Event Log 1.0\r\nReports every event Ordwell sends to plug-ins as a message in the Output pane.";
}

int32_t onAction(int32_t code) {
  char text[64];
  snprintf(text, sizeof text, "EventLog: event %d (%s)", (int)code, EventName(code));
  Report(text);
  return 0;
}

int32_t unregisterPlugin(void) {
  host = NULL;
  return 0;
}
