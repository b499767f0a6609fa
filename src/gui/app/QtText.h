#pragma once
// The one place where the core's strings meet Qt's: UTF-8 for paths and messages, Windows-1252
// bytes for the dialect's text.
#include <QString>
#include <string>

namespace ordwell::gui {

inline QString ToQString(const std::string& utf8) { return QString::fromStdString(utf8); }
inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

QString FromCp1252(const std::string& bytes);
std::string ToCp1252(const QString& text);

}  // namespace ordwell::gui
