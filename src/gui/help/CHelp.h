#pragma once
// The browser of one help tab: shows the installation's local pages, hands web links to the desktop,
// keeps the page as it was when a navigation fails, zooms the text in five levels and knows the
// example program of the page it shows.
#include <QTextBrowser>
#include <string>

namespace ordwell::gui {

class CHelp : public QTextBrowser {
  Q_OBJECT
 public:
  static constexpr int kStandardZoom = 2;
  static constexpr int kZoomLevels = 5;  // 0 smallest to 4 largest

  explicit CHelp(QWidget* parent = nullptr);

  // Shows the local file at path; false, with the page left as it was, when it cannot be read.
  bool Navigate(const std::string& path);
  // The path of the page shown; empty before the first page.
  std::string PagePath() const;
  // The tab's caption: the page's title, or its file name when it has none.
  QString Caption() const;
  // The example program of the page shown; empty when the page shows none.
  const std::string& exampleSource() const { return exampleSource_; }

  int zoomLevel() const { return zoomLevel_; }
  void SetZoomLevel(int level);

  void backward() override;
  void forward() override;
  void reload() override;

 Q_SIGNALS:
  // A page finished loading (also after Back, Forward and Refresh); exampleSource() and Caption() are current.
  void navigationCompleted();
  // The first example page this view shows.
  void firstExampleShown();
  // An http or https link was followed: the desktop's browser shows it.
  void externalLinkRequested(const QUrl& url);
  void escapePressed();

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool CanShow(const QUrl& url) const;
  void OnSourceChanged(const QUrl& url);

  // The page shown, as the last navigation reported it (source() follows the history only later).
  QUrl page_;
  // The page being loaded, which relative addresses of its pictures and style sheet start from.
  QUrl loading_;
  std::string exampleSource_;
  bool shownExample_ = false;
  int zoomLevel_ = kStandardZoom;
  qreal standardPointSize_ = 0;
};

}  // namespace ordwell::gui
