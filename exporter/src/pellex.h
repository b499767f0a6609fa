// The three functions the model-conversion host looks up by name. The host is
// a 32-bit program calling with the C convention.
#pragma once

#ifdef _WIN32
#define PELLEX_EXPORT __declspec(dllexport)
#define PELLEX_CALL __cdecl
#else
#define PELLEX_EXPORT __attribute__((visibility("default")))
#define PELLEX_CALL
#endif

extern "C" {

// The format name, "X".
PELLEX_EXPORT const char* PELLEX_CALL GetFormat();

// The application the format is meant for, "XNA".
PELLEX_EXPORT const char* PELLEX_CALL GetFormatApp();

// Writes the host's object (its sObject record) beside path as a .X file.
PELLEX_EXPORT void PELLEX_CALL ConvertObject(void* object, const char* path);
}
