/*
 * Builds a dialog out of pages of different types by registering each one with a load function and
 * a store function, so the rest of the code never needs to know a page's type. A list row, a stack
 * index and a position in pages_ are the same number, because AddPage appends to all three
 * together. Choosing a row runs Select, which loads the page from settings_ on its first showing
 * and then raises it. OK runs the store functions of the loaded pages in the order they were added
 * and then saves the settings once.
 */
#include "gui/options/COptionsDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>

#include "core/app/Prompter.h"
#include "gui/app/Looks.h"
#include "gui/app/Profile.h"
#include "gui/app/QtText.h"
#include "gui/options/OptionsPageEnvironment.h"
#include "gui/options/OptionsPageFonts.h"
#include "gui/options/OptionsPageHelp.h"
#include "gui/options/OptionsPageSemantic.h"
#include "gui/options/OptionsPageStartup.h"
#include "gui/options/OptionsPageText.h"
#include "gui/project/OptionsPageDefaults.h"

namespace ordwell::gui {
namespace {

constexpr int kPageListWidth = 125;

}  // namespace

COptionsDlg::COptionsDlg(EditorSettings& settings, Prompter& prompter, Profile& profile, QWidget* parent)
    : QDialog(parent), settings_(settings), prompter_(prompter), profile_(profile) {
  setObjectName("COptionsDlg");
  setWindowTitle("Options");
  list_ = new QListWidget(this);
  list_->setObjectName("optionsPageList");
  list_->setFixedWidth(kPageListWidth);
  stack_ = new QStackedWidget(this);

  environment_ = new OptionsPageEnvironment(QThread::idealThreadCount(), this);
  // The look and its hue come from the profile, not from EditorSettings. SetLook goes before Load
  // because changing the look list marks the page modified, and Load clears that mark at its end.
  AddPage(
      environment_,
      [this](const EditorSettings& settings) {
        environment_->SetLook(profile_.Integer("ApplicationLook", kDefaultLook), profile_.Integer("LookColor", -1));
        environment_->Load(settings);
      },
      [this](EditorSettings& settings) {
        environment_->Store(settings);
        // The hue is written before the signal goes out, so a directly connected slot that reads
        // the profile finds the new value. A look of 0 means the list shows no known look, and
        // then nothing is announced.
        profile_.SetInteger("LookColor", environment_->hue());
        if (environment_->chosenLook() != 0) Q_EMIT lookChosen(environment_->chosenLook());
      });
  auto* text = new OptionsPageText(this);
  AddPage(
      text, [text](const EditorSettings& settings) { text->Load(settings); },
      [this, text](EditorSettings& settings) {
        text->Store(settings);
        Q_EMIT editorSettingsChanged();
      });
  auto* fonts = new OptionsPageFonts(this);
  AddPage(
      fonts, [fonts](const EditorSettings& settings) { fonts->Load(settings); },
      [this, fonts](EditorSettings& settings) {
        fonts->Store(settings);
        Q_EMIT editorSettingsChanged();
      });
  auto* defaults = new OptionsPageDefaults(this);
  AddPage(
      defaults, [defaults](const EditorSettings& settings) { defaults->LoadFromSettings(settings); },
      [defaults](EditorSettings& settings) { defaults->StoreToSettings(settings); });
  // These pages need nothing beyond the base class calls. Each lambda copies the pointer, since
  // the loop variable is gone by the time the functions run.
  for (OptionsPage* simple : std::initializer_list<OptionsPage*>{
           new OptionsPageSemantic(this), new OptionsPageStartup(this), new OptionsPageHelp(this)})
    AddPage(
        simple, [simple](const EditorSettings& settings) { simple->Load(settings); },
        [simple](EditorSettings& settings) { simple->Store(settings); });

  auto* pages = new QHBoxLayout;
  pages->addWidget(list_);
  pages->addWidget(stack_, 1);
  auto* note = new QLabel("* Restart required for changes to take effect", this);
  note->setObjectName("restartNote");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &COptionsDlg::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(note, 1, Qt::AlignBottom);
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(pages, 1);
  layout->addLayout(bottom);

  // Connected before the first row is chosen: the change from no row to row 0 is what makes Select
  // load the first page.
  connect(list_, &QListWidget::currentRowChanged, this, &COptionsDlg::Select);
  list_->setCurrentRow(0);
  resize(760, 520);
}

void COptionsDlg::AddPage(QWidget* widget, std::function<void(const EditorSettings&)> load,
                          std::function<void(EditorSettings&)> store) {
  // The window title serves as the list caption and as the key that ShowPage and page() search
  // for.
  list_->addItem(widget->windowTitle());
  stack_->addWidget(widget);
  pages_.push_back({widget, std::move(load), std::move(store)});
}

void COptionsDlg::Select(int index) {
  // The list reports row -1 when it has no current item.
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  Page& page = pages_[index];
  // Loading happens once only, so returning to a page keeps the edits made there before OK.
  if (!page.shown) {
    page.load(settings_);
    page.shown = true;
  }
  stack_->setCurrentWidget(page.widget);
}

bool COptionsDlg::ShowPage(const QString& caption) {
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
    if (pages_[i].widget->windowTitle() != caption) continue;
    list_->setCurrentRow(i);
    return true;
  }
  return false;
}

// Only looks the widget up: it neither loads the page nor brings it to the front.
QWidget* COptionsDlg::page(const QString& caption) const {
  for (const Page& page : pages_)
    if (page.widget->windowTitle() == caption) return page.widget;
  return nullptr;
}

void COptionsDlg::accept() {
  // A page that was never shown still holds the initial state of its controls, and storing it
  // would overwrite good settings with that.
  for (Page& page : pages_)
    if (page.shown) page.store(settings_);
  // One write for all pages: the record is whole after the last store step.
  SaveSettings(settings_, prompter_);
  QDialog::accept();
}

}  // namespace ordwell::gui
