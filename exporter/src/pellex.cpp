/*
 * Gives the host two fixed strings and passes each conversion on to export_object, turning a
 * std::exception into a message through show_platform_message so that ConvertObject still returns
 * normally.
 */
#include "pellex.h"

#include <exception>
#include <string>

#include "exporter.h"
#include "platform.h"

const char* PELLEX_CALL GetFormat() { return "X"; }

const char* PELLEX_CALL GetFormatApp() { return "XNA"; }

void PELLEX_CALL ConvertObject(void* object, const char* path) {
    // Nothing may be thrown into the host.
    try {
        pellex::export_object(static_cast<unsigned char*>(object), path, pellex::show_platform_message);
    } catch (const std::exception& fault) {
        pellex::show_platform_message(pellex::error_title, std::string("Export failed: ") + fault.what());
    }
}
