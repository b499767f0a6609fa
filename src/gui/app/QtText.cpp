/*
 * Converts between Windows-1252 bytes and QString in both directions, with UTF-8 as the step
 * between.
 */
#include "gui/app/QtText.h"

#include "core/text/Cp1252.h"

namespace ordwell::gui {

QString FromCp1252(const std::string& bytes) { return QString::fromStdString(Utf8FromCp1252(bytes)); }
std::string ToCp1252(const QString& text) { return Cp1252FromUtf8(text.toStdString()); }

}  // namespace ordwell::gui
