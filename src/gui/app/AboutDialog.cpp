/*
 * Builds the modest About box: icon, product name, build date, help link and an OK button that
 * accepts the dialog.
 */
#include "gui/app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/app/Icons.h"

namespace ordwell::gui {

CAboutDlg::CAboutDlg(const QString& helpPage, QWidget* parent) : QDialog(parent) {
  setWindowTitle("About Qubrix Professional Editor");
  auto* picture = new QLabel(this);
  picture->setPixmap(ApplicationIcon().pixmap(64, 64));
  auto* product = new QLabel("Qubrix Professional Editor", this);
  // The label's font is copied, changed and set back, which keeps its family and size.
  QFont bold = product->font();
  bold.setBold(true);
  product->setFont(bold);
  auto* build = new QLabel(QString("Build: ") + kBuildDate, this);
  build->setObjectName("build");
  auto* link = new QLabel(QString("<a href=\"%1\">Qubrix Professional Help</a>")
                              .arg(QUrl::fromLocalFile(helpPage).toString(QUrl::FullyEncoded)),
                          this);
  // Without this the label would only emit linkActivated and open nothing.
  link->setOpenExternalLinks(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->addWidget(product);
  texts->addWidget(build);
  texts->addWidget(link);
  auto* row = new QHBoxLayout;
  row->addWidget(picture, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  // Constructed with the dialog as parent, this layout is installed on it; the nested ones get
  // their parent through addLayout.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}

}  // namespace ordwell::gui
