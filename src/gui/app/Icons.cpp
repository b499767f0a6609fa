/*
 * Turns an icon value into a QIcon whose engine chooses the picture each time one is requested. A
 * table indexed by the enumeration gives the theme name and the drawing; the engine prefers the
 * theme's icon if it contrasts with the window colour, and otherwise renders the drawing in the
 * palette's text colour. Because palette and theme are read at that moment, icons already set on
 * actions follow a change of look. File texts, contrast verdicts and finished pixmaps are cached
 * separately, and commands map onto icons through a switch.
 */
#include "gui/app/Icons.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <iterator>

#include "gui/app/Contrast.h"

namespace ordwell::gui {
namespace {

// One row of the table below. The drawing is needed even where a theme name is given, since the
// theme may lack the icon or have one that is hard to see.
struct IconSource {
  Icon icon;
  const char* themeName;  // freedesktop name, or "" for none
  const char* drawing;    // file under :/icons/
};

// Rows must stay in the order of the enumeration, because SourceOf indexes by value. Several icons
// may share a drawing: RebuildKeywords uses "refresh" too, but has no theme name, so it keeps the
// program's drawing where Refresh may take the theme's.
constexpr IconSource kIcons[] = {
    {Icon::NewFile, "document-new", "new-file"},
    {Icon::Open, "document-open", "open"},
    {Icon::Save, "document-save", "save"},
    {Icon::SaveAll, "document-save-all", "save-all"},
    {Icon::SaveAs, "document-save-as", "save-as"},
    {Icon::Close, "document-close", "close"},
    {Icon::Print, "document-print", "print"},
    {Icon::Exit, "application-exit", "exit"},
    {Icon::NewProject, "", "new-project"},
    {Icon::OpenProject, "", "open-project"},
    {Icon::Undo, "edit-undo", "undo"},
    {Icon::Redo, "edit-redo", "redo"},
    {Icon::Cut, "edit-cut", "cut"},
    {Icon::Copy, "edit-copy", "copy"},
    {Icon::Paste, "edit-paste", "paste"},
    {Icon::SelectAll, "edit-select-all", "select-all"},
    {Icon::Find, "edit-find", "find"},
    {Icon::FindInFiles, "", "find-in-files"},
    {Icon::GoToLine, "go-jump", "go-to-line"},
    {Icon::GoToDefinition, "", "go-to-definition"},
    {Icon::IndentLess, "format-indent-less", "indent-less"},
    {Icon::IndentMore, "format-indent-more", "indent-more"},
    {Icon::Comment, "", "comment"},
    {Icon::Uncomment, "", "uncomment"},
    {Icon::Bookmark, "bookmark-new", "bookmark"},
    {Icon::BookmarkNext, "", "bookmark-next"},
    {Icon::BookmarkPrevious, "", "bookmark-previous"},
    {Icon::BookmarkClear, "", "bookmark-clear"},
    {Icon::Breakpoint, "", "breakpoint"},
    {Icon::Compile, "run-build", "compile"},
    {Icon::CompileRun, "media-playback-start", "compile-run"},
    {Icon::CompileDebug, "", "compile-debug"},
    {Icon::CompileStep, "", "compile-step"},
    {Icon::CancelCompile, "process-stop", "stop"},
    {Icon::ExecuteLastBuild, "system-run", "execute"},
    {Icon::Store, "", "store"},
    {Icon::Back, "go-previous", "back"},
    {Icon::Forward, "go-next", "forward"},
    {Icon::Stop, "process-stop", "stop"},
    {Icon::Refresh, "view-refresh", "refresh"},
    {Icon::Help, "help-contents", "help"},
    {Icon::About, "help-about", "message-info"},
    {Icon::Options, "preferences-system", "options"},
    {Icon::Keyboard, "input-keyboard", "keyboard"},
    {Icon::Plugins, "", "plugins"},
    {Icon::Update, "system-software-update", "update"},
    {Icon::FullScreen, "view-fullscreen", "full-screen"},
    {Icon::RebuildKeywords, "", "refresh"},
    {Icon::PaneExplorer, "", "pane-explorer"},
    {Icon::PaneProperties, "", "pane-properties"},
    {Icon::PaneMedia, "", "pane-media"},
    {Icon::PaneCursors, "", "pane-cursors"},
    {Icon::PaneToDo, "", "pane-todo"},
    {Icon::PaneCodeView, "", "pane-code-view"},
    {Icon::PaneOutput, "", "pane-output"},
    {Icon::PaneFloat, "window-restore", "pane-float"},
    {Icon::PaneClose, "window-close", "pane-close"},
    {Icon::Error, "dialog-error", "message-error"},
    {Icon::Warning, "dialog-warning", "message-warning"},
    {Icon::Message, "dialog-information", "message-info"},
    {Icon::Clear, "edit-clear", "clear"},
    {Icon::ImportFile, "document-import", "import-file"},
    {Icon::OpenAll, "", "open-all"},
    {Icon::Folder, "folder-open", "folder"},
    {Icon::SetMain, "", "set-main"},
    {Icon::Remove, "list-remove", "remove"},
    {Icon::FileProperties, "document-properties", "properties"},
    {Icon::Locate, "", "locate"},
    {Icon::Project, "", "project"},
    {Icon::SourceFile, "", "source-file"},
    {Icon::MissingFile, "", "missing-file"},
    {Icon::Categorized, "", "categorized"},
    {Icon::Alphabetical, "view-sort-ascending", "alphabetical"},
    {Icon::Defaults, "document-revert", "defaults"},
    {Icon::Function, "", "code-function"},
    {Icon::Type, "", "code-type"},
    {Icon::Label, "", "code-label"},
    {Icon::Variable, "", "code-variable"},
    {Icon::Constant, "", "code-constant"},
    {Icon::ParserRunning, "", "compile"},
};
// Checked at compile time. A row missing or swapped in the middle fails the comparison at its
// index; a row missing at the end passes the loop and is caught by the size test against
// Icon::Count.
constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < std::size(kIcons); ++i)
    if (kIcons[i].icon != static_cast<Icon>(i)) return false;
  return std::size(kIcons) == static_cast<std::size_t>(Icon::Count);
}
static_assert(InEnumOrder(), "every icon has its source, in the order of the enumeration");

// There is no range check, so Icon::Count, which has no row, must not be passed.
const IconSource& SourceOf(Icon icon) { return kIcons[static_cast<int>(icon)]; }

// The drawings mark their outlines with the colour "currentColor", which becomes this colour.
QPixmap RenderDrawing(const QString& drawing, const QSize& size, const QColor& ink) {
  // Holds each file's text as read, before colouring, so one read serves every ink and size. A
  // file that cannot be opened is stored as empty text and is not tried again.
  static QHash<QString, QByteArray> texts;
  auto it = texts.find(drawing);
  if (it == texts.end()) {
    QFile file(":/icons/" + drawing + ".svg");
    it = texts.insert(drawing, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
  }
  // A copy, so the replacement below leaves the placeholder in the cached text for the next
  // colour. The ink is written as #rrggbb, without its alpha.
  QByteArray text = *it;
  text.replace("currentColor", ink.name().toLatin1());
  QSvgRenderer renderer(text);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so it is cleared before the drawing goes on. With empty
  // text nothing is drawn and the result stays transparent.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return QPixmap::fromImage(image);
}

// Whether the theme's icon of this name reads on this background; worked out once per theme and colour.
bool ThemeIconStandsOut(const QString& name, const QColor& background) {
  static QHash<QString, bool> verdicts;
  // A change of theme or window colour yields a new key, such as "hicolor/edit-cut/#3a3a3a", so
  // old verdicts need no clearing.
  const QString key = QIcon::themeName() + '/' + name + '/' + background.name();
  auto it = verdicts.find(key);
  // The verdict comes from a 16 by 16 rendering and is then used for every size.
  if (it == verdicts.end())
    it = verdicts.insert(key, StandsOut(QIcon::fromTheme(name).pixmap(16, 16).toImage(), background));
  return *it;
}

// The icon engine behind LookIcon and OwnIcon. It stores names rather than pictures, which is what
// lets one QIcon change its appearance with the palette.
class LookIconEngine : public QIconEngine {
 public:
  LookIconEngine(QString themeName, QString drawing, bool themed)
      : themeName_(std::move(themeName)), drawing_(std::move(drawing)), themed_(themed) {}

  // QIcon clones the engine when a shared icon has to be detached, so the copy must carry every
  // field.
  QIconEngine* clone() const override { return new LookIconEngine(themeName_, drawing_, themed_); }
  QString key() const override { return QStringLiteral("OrdwellLookIcon"); }

  // Asks for the picture in device pixels and marks it with the ratio: a 16 by 16 rectangle at
  // ratio 2 fetches 32 by 32 pixels and still covers 16 by 16 units. A painter without a device
  // counts as ratio 1.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, picture);
  }

  // The scale factor is not applied; the size is taken as the number of pixels wanted.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
    return pixmap(size, mode, state);
  }

  // Takes one of two paths: the theme's icon, which receives mode and state unchanged, or the
  // program's drawing, which ignores the state and treats only the disabled mode differently.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QPalette palette = QApplication::palette();
    const QColor background = palette.color(QPalette::Window);
    // The cheap tests come first, and hasThemeIcon precedes the contrast test so that no verdict
    // is stored for an icon the theme does not have.
    if (themed_ && !themeName_.isEmpty() && QIcon::hasThemeIcon(themeName_) &&
        ThemeIconStandsOut(themeName_, background))
      return QIcon::fromTheme(themeName_).pixmap(size, mode, state);

    const bool disabled = mode == QIcon::Disabled;
    // The ink is the same colour that labels use in this palette, with the disabled variant for
    // disabled icons.
    const QColor ink = palette.color(disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
    // Names everything that shapes the picture, for example "ordwell-icon/cut/16x16/#000000/0". A
    // new look brings a new ink and so a new key. The disabled flag is separate because both inks
    // could be the same colour while the fading still differs.
    const QString cacheKey = QStringLiteral("ordwell-icon/%1/%2x%3/%4/%5")
                                 .arg(drawing_)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(ink.name())
                                 .arg(disabled);
    QPixmap picture;
    // QPixmapCache may drop entries at any time, so a miss is normal and simply draws the picture
    // again.
    if (QPixmapCache::find(cacheKey, &picture)) return picture;
    picture = RenderDrawing(drawing_, size, ink);
    if (disabled) {
      // Faded as a whole, so that coloured parts recede as well.
      QPixmap faded(picture.size());
      faded.fill(Qt::transparent);
      QPainter painter(&faded);
      // This comes on top of the disabled ink: a fully opaque pixel ends at about 115 of 255
      // alpha, whatever its colour.
      painter.setOpacity(0.45);
      painter.drawPixmap(0, 0, picture);
      // The painter must let go of the pixmap before it is shared with picture and the cache.
      painter.end();
      picture = faded;
    }
    QPixmapCache::insert(cacheKey, picture);
    return picture;
  }

 private:
  QString themeName_;
  QString drawing_;
  // False skips the theme altogether, as OwnIcon needs.
  bool themed_;
};

// The QIcon takes ownership of the engine, so nothing here deletes it.
QIcon MakeIcon(Icon icon, bool themed) {
  const IconSource& source = SourceOf(icon);
  return QIcon(new LookIconEngine(QString::fromLatin1(source.themeName), QString::fromLatin1(source.drawing), themed));
}

}  // namespace

QIcon LookIcon(Icon icon) { return MakeIcon(icon, true); }
QIcon OwnIcon(Icon icon) { return MakeIcon(icon, false); }
QString ThemeName(Icon icon) { return QString::fromLatin1(SourceOf(icon).themeName); }
// Commands with a common meaning share an icon, such as the open, import and save variants. The
// default branch returns no icon, so a command added to CommandId without a case here still
// compiles and simply shows none.
std::optional<Icon> CommandIcon(CommandId id) {
  switch (id) {
    case CommandId::NewProject: return Icon::NewProject;
    case CommandId::NewFile: return Icon::NewFile;
    case CommandId::NewFileAddToProject:
    case CommandId::AddNewFile: return Icon::NewFile;
    case CommandId::OpenProject: return Icon::OpenProject;
    case CommandId::OpenFile:
    case CommandId::OpenAny: return Icon::Open;
    case CommandId::OpenFileAddToProject:
    case CommandId::ImportExistingFile: return Icon::ImportFile;
    case CommandId::Close: return Icon::Close;
    case CommandId::Save: return Icon::Save;
    case CommandId::SaveAs: return Icon::SaveAs;
    case CommandId::SaveAll: return Icon::SaveAll;
    case CommandId::Print: return Icon::Print;
    case CommandId::Exit: return Icon::Exit;
    case CommandId::Undo: return Icon::Undo;
    case CommandId::Redo: return Icon::Redo;
    case CommandId::Cut: return Icon::Cut;
    case CommandId::Copy:
    case CommandId::OutputCopy: return Icon::Copy;
    case CommandId::Paste: return Icon::Paste;
    case CommandId::SelectAll: return Icon::SelectAll;
    case CommandId::FindAndReplace: return Icon::Find;
    case CommandId::FindInFiles: return Icon::FindInFiles;
    case CommandId::GoToLine:
    case CommandId::GoToProjectLine: return Icon::GoToLine;
    case CommandId::GoToDefinition:
    case CommandId::GoToDefinitionFromMenu: return Icon::GoToDefinition;
    case CommandId::IncreaseIndent: return Icon::IndentMore;
    case CommandId::DecreaseIndent: return Icon::IndentLess;
    case CommandId::CommentSelection: return Icon::Comment;
    case CommandId::UncommentSelection: return Icon::Uncomment;
    case CommandId::ToggleBookmark: return Icon::Bookmark;
    case CommandId::NextBookmark: return Icon::BookmarkNext;
    case CommandId::PreviousBookmark: return Icon::BookmarkPrevious;
    case CommandId::RemoveAllBookmarks: return Icon::BookmarkClear;
    case CommandId::ToggleBreakpoint: return Icon::Breakpoint;
    case CommandId::Compile: return Icon::Compile;
    case CommandId::CompileAndRun: return Icon::CompileRun;
    case CommandId::CompileDebug: return Icon::CompileDebug;
    case CommandId::CompileStepThrough: return Icon::CompileStep;
    // Stop and CancelCompile have separate icon values, but their table rows name the same theme
    // icon and drawing, so they look alike until one row is changed.
    case CommandId::CancelCompile: return Icon::CancelCompile;
    case CommandId::ExecuteLastBuild: return Icon::ExecuteLastBuild;
    case CommandId::FullScreen: return Icon::FullScreen;
    case CommandId::KeystateHelper:
    case CommandId::KeyboardMap: return Icon::Keyboard;
    case CommandId::RebuildKeywords: return Icon::RebuildKeywords;
    case CommandId::Options: return Icon::Options;
    case CommandId::PluginManager: return Icon::Plugins;
    case CommandId::CommandHelp:
    case CommandId::MainHelp: return Icon::Help;
    case CommandId::CheckForUpdates: return Icon::Update;
    case CommandId::OpenStore: return Icon::Store;
    // About and the output's Message share a drawing but not a theme name, so they can differ when
    // the theme supplies icons.
    case CommandId::About: return Icon::About;
    case CommandId::GoBack: return Icon::Back;
    case CommandId::GoForward: return Icon::Forward;
    case CommandId::Stop: return Icon::Stop;
    case CommandId::Refresh: return Icon::Refresh;
    case CommandId::OpenAllFiles: return Icon::OpenAll;
    case CommandId::OpenProjectFolder:
    case CommandId::OpenContainingFolder: return Icon::Folder;
    case CommandId::SetAsMainFile: return Icon::SetMain;
    case CommandId::RemoveFromProject: return Icon::Remove;
    case CommandId::FileProperties: return Icon::FileProperties;
    case CommandId::LocateFile: return Icon::Locate;
    case CommandId::PropertiesCategorized: return Icon::Categorized;
    case CommandId::PropertiesAlphabetical: return Icon::Alphabetical;
    case CommandId::PropertiesDefaults: return Icon::Defaults;
    case CommandId::OutputShowErrors: return Icon::Error;
    case CommandId::OutputShowWarnings: return Icon::Warning;
    case CommandId::OutputShowMessages: return Icon::Message;
    case CommandId::OutputSave:
    case CommandId::OutputWriteToFile: return Icon::Save;
    case CommandId::OutputClear:
    case CommandId::OutputClearAll: return Icon::Clear;
    default: return std::nullopt;
  }
}

// Setting the icon once is enough, since its engine reads the palette anew whenever it supplies a
// picture.
void SetCommandIcon(QAction* action, CommandId id) {
  if (const std::optional<Icon> icon = CommandIcon(id)) action->setIcon(LookIcon(*icon));
}

// Loaded straight from the resource without LookIconEngine, so neither the theme nor the text
// colour alters it.
QIcon ApplicationIcon() { return QIcon(QStringLiteral(":/icons/org.ordwell.Ordwell.svg")); }

}  // namespace ordwell::gui
