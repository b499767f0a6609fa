#pragma once
// The program's icons. Each is the desktop theme's icon of its freedesktop name when the theme has
// one that stands out in the current look, and otherwise the program's own drawing, whose outlines
// take the look's text colour so that it reads on light and dark looks alike.
#include <QIcon>
#include <QString>
#include <optional>

#include "core/app/CommandId.h"

class QAction;

namespace ordwell::gui {

enum class Icon {
  // files and projects
  NewFile,
  Open,
  Save,
  SaveAll,
  SaveAs,
  Close,
  Print,
  Exit,
  NewProject,
  OpenProject,
  // editing
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  SelectAll,
  Find,
  FindInFiles,
  GoToLine,
  GoToDefinition,
  IndentLess,
  IndentMore,
  Comment,
  Uncomment,
  Bookmark,
  BookmarkNext,
  BookmarkPrevious,
  BookmarkClear,
  Breakpoint,
  // building and running
  Compile,
  CompileRun,
  CompileDebug,
  CompileStep,
  CancelCompile,
  ExecuteLastBuild,
  Store,
  // help pages
  Back,
  Forward,
  Stop,
  Refresh,
  Help,
  About,
  // tools
  Options,
  Keyboard,
  Plugins,
  Update,
  FullScreen,
  RebuildKeywords,
  // panes
  PaneExplorer,
  PaneProperties,
  PaneMedia,
  PaneCursors,
  PaneToDo,
  PaneCodeView,
  PaneOutput,
  PaneFloat,
  PaneClose,
  // output rows and their toolbar
  Error,
  Warning,
  Message,
  Clear,
  // project explorer and properties
  ImportFile,
  OpenAll,
  Folder,
  SetMain,
  Remove,
  FileProperties,
  Locate,
  Project,
  SourceFile,
  MissingFile,
  Categorized,
  Alphabetical,
  Defaults,
  // code view
  Function,
  Type,
  Label,
  Variable,
  Constant,
  ParserRunning,
  Count
};

QIcon LookIcon(Icon icon);
// The program's own drawing alone, never the theme's (for the tests of its legibility).
QIcon OwnIcon(Icon icon);
// The freedesktop name looked up in the theme; empty where no standard name fits.
QString ThemeName(Icon icon);
// The icon of a command on toolbars and in menus, if it has one.
std::optional<Icon> CommandIcon(CommandId id);
// The command's icon set on an action; an action without one is left as it is.
void SetCommandIcon(QAction* action, CommandId id);
// The application's icon (window, about box, desktop entry).
QIcon ApplicationIcon();

}  // namespace ordwell::gui
