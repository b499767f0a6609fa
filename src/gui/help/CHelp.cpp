/*
 * Checks that a page can be read before letting QTextBrowser navigate, so a failed link, Back or
 * Forward leaves page and history alone. A navigation sets loading_ first, loadResource then
 * resolves relative addresses against it, and OnSourceChanged finally moves page_ and announces
 * the new page. Web links leave through a signal instead.
 */
#include "gui/help/CHelp.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <algorithm>

#include "core/app/OutsideFiles.h"
#include "core/help/HelpExample.h"
#include "core/help/HelpPageTitle.h"
#include "gui/app/QtText.h"

namespace ordwell::gui {
namespace {

// Text size of each zoom level against the standard size.
constexpr qreal kZoomFactors[CHelp::kZoomLevels] = {0.7, 0.85, 1.0, 1.2, 1.45};

bool IsWebLink(const QUrl& url) { return url.scheme() == "http" || url.scheme() == "https"; }

bool IsPicture(const QString& path) {
  static const QStringList kinds = {"gif", "jpg", "jpeg", "png", "bmp", "xbm"};
  return kinds.contains(QFileInfo(path).suffix().toLower());
}

bool IsHtml(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix.isEmpty() || suffix == "htm" || suffix == "html" || suffix == "xhtml";
}

}  // namespace

CHelp::CHelp(QWidget* parent) : QTextBrowser(parent) {
  setObjectName("helpView");
  setOpenLinks(true);
  setOpenExternalLinks(false);  // doSetSource decides what leaves the tab
  standardPointSize_ = font().pointSizeF();
  connect(this, &QTextBrowser::sourceChanged, this, &CHelp::OnSourceChanged);
}

bool CHelp::Navigate(const std::string& path) {
  const QUrl url = QUrl::fromLocalFile(ToQString(path));
  setSource(url);
  // OnSourceChanged has already run inside setSource if the page was accepted; a refused one
  // leaves page_ at its old address.
  return page_ == url;
}

std::string CHelp::PagePath() const { return page_.isLocalFile() ? ToUtf8(page_.toLocalFile()) : std::string(); }

QString CHelp::Caption() const {
  const QString title = documentTitle();
  if (!title.isEmpty()) return ToQString(HelpTabCaption(ToUtf8(title)));
  return ToQString(HelpTabCaption(PagePath(), "/"));
}

void CHelp::SetZoomLevel(int level) {
  zoomLevel_ = std::clamp(level, 0, kZoomLevels - 1);
  QFont scaled = font();
  // Scaling starts from the size taken at construction, so repeated zooming does not add up. Level
  // 9 is clamped to 4, and a 12 point font then becomes 17.4 points.
  scaled.setPointSizeF(standardPointSize_ * kZoomFactors[zoomLevel_]);
  setFont(scaled);
}

bool CHelp::CanShow(const QUrl& url) const {
  if (!url.isLocalFile()) return false;
  std::string bytes;
  // The file is read in full and the bytes dropped; loadResource reads it again under the same
  // rules.
  return static_cast<bool>(platform::ReadFile(ToUtf8(url.toLocalFile()), bytes, kHelpPageRules));
}

void CHelp::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  // On /help/a.htm the link "b.htm" resolves to /help/b.htm.
  const QUrl url = name.isRelative() ? page_.resolved(name) : name;
  if (IsWebLink(url)) {
    Q_EMIT externalLinkRequested(url);
    return;
  }
  // Another address of this page only moves to its anchor; anything unreadable is not navigated to.
  const bool samePage = url.adjusted(QUrl::RemoveFragment) == page_.adjusted(QUrl::RemoveFragment);
  if (!samePage && !CanShow(url)) return;
  // Must be set before the base call, which asks loadResource for the page and its pictures.
  loading_ = url;
  QTextBrowser::doSetSource(url, type);
}

void CHelp::backward() {
  if (!isBackwardAvailable() || !CanShow(historyUrl(-1))) return;
  loading_ = historyUrl(-1);
  QTextBrowser::backward();
}

void CHelp::forward() {
  if (!isForwardAvailable() || !CanShow(historyUrl(1))) return;
  loading_ = historyUrl(1);
  QTextBrowser::forward();
}

void CHelp::reload() {
  if (CanShow(page_)) QTextBrowser::reload();
}

QVariant CHelp::loadResource(int type, const QUrl& name) {
  // Addresses that are not local files give an empty result, so a page's pictures are not fetched
  // from the web.
  const QUrl url = name.isRelative() ? loading_.resolved(name) : name;
  if (!url.isLocalFile()) return {};
  const QString path = url.toLocalFile();
  const bool document = type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource;
  // A picture chosen with File... is shown as a page of its own.
  if (document && IsPicture(path)) return QString("<img src=\"%1\">").arg(url.toString().toHtmlEscaped());
  std::string bytes;
  if (!platform::ReadFile(ToUtf8(path), bytes, kHelpPageRules)) return {};
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Other files are shown as preformatted text, escaped so that "<" in a source file is not taken
  // for a tag.
  if (document && !IsHtml(path)) return "<pre>" + FromCp1252(bytes).toHtmlEscaped() + "</pre>";
  return data;
}

void CHelp::OnSourceChanged(const QUrl& url) {
  page_ = url;
  exampleSource_ = url.isLocalFile() ? ExampleSourceOfPage(ToUtf8(url.toLocalFile())) : std::string();
  // True at most once in the life of this view, whichever page brings the example.
  const bool first = !exampleSource_.empty() && !shownExample_;
  if (first) shownExample_ = true;
  // All state is updated before the signals, because their receivers read Caption and
  // exampleSource.
  Q_EMIT navigationCompleted();
  if (first) Q_EMIT firstExampleShown();
}

void CHelp::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Q_EMIT escapePressed();
    return;
  }
  QTextBrowser::keyPressEvent(event);
}

}  // namespace ordwell::gui
