// The "Software Update" dialog against a real FTP server on the loopback address.
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/support/FtpTestServer.h"
#include "core/support/TestSupport.h"
#include "core/update/UpdateMessages.h"
#include "core/update/UpdateRecord.h"
#include "gui/frame/MainFrame.h"
#include "gui/update/UpdateTool.h"
#include "platform/Files.h"

using namespace ordwell;
using namespace ordwell::gui;
namespace text = ordwell::update_text;

namespace {

// A dialog on scratch installation, temporary and record folders.
struct DialogOn {
  // record: the content of "Updates.txt".
  explicit DialogOn(const std::string& url, const std::string& recordText = {}) {
    // The record has to be in place before the dialog is constructed below. With the default empty
    // text no record file is written at all.
    if (!recordText.empty()) folder.Write(kUpdateRecordName, recordText);
    UpdateInstallation setup;
    setup.serverUrl = url;
    setup.installFolder = folder.path() + "sdk/";
    setup.tempFolder = folder.path() + "tmp/";
    setup.workingFolder = folder.path();
    // The placeholder gives the temporary folder one known entry. The cancel test counts on it:
    // one entry left in "tmp" means that the downloads are gone.
    folder.Write("tmp/.keep", "");
    dialog = std::make_unique<UpdateTool>(setup, record(), prompter);
    dialog->show();
  }
  std::string record() const { return folder.path() + kUpdateRecordName; }
  // Children are looked up by object name, here and in the accessors below. findChild gives null
  // for an unknown name, so renaming a widget in the dialog breaks these tests at the first use.
  QString status() const { return dialog->findChild<QLabel*>("status")->text(); }
  QLabel* progress() const { return dialog->findChild<QLabel*>("progress"); }
  QTreeWidget* list() const { return dialog->findChild<QTreeWidget*>("updates"); }
  QPushButton* install() const { return dialog->findChild<QPushButton*>("install"); }
  QString details() const { return dialog->findChild<QPlainTextEdit*>("details")->toPlainText(); }
  void Cancel() {
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  }
  // Sets the mark through the item instead of a mouse click. The row must exist, so tests wait for
  // the list to fill first.
  void Check(int row) { list()->topLevelItem(row)->setCheckState(0, Qt::Checked); }

  test::ScratchFolder folder;
  test::ScriptedPrompter prompter;
  // Declared last so that it is destroyed first, while the folder and the prompter it was given
  // still exist.
  std::unique_ptr<UpdateTool> dialog;
};

// One update a line. The first four fields fill columns 1 to 4, the fifth is the details text or a
// file on the server that holds it ("keywords.txt"), the sixth is the file to install below
// "sdk/", and the seventh is the identifier that goes into the record.
const char* const kThreeUpdates =
    "Keywords|Data|1.1|5 KB|keywords.txt|Editor\\Keywords\\core.ini|KW1\n"
    "Help|Pages|2.0|3 KB|New help pages|Help\\main.htm|HELP2\n"
    "Media|Images|1.0|1 KB|New images|Media\\logo.png|MEDIA3\n";

}  // namespace

// Qt Test runs the private slots one by one. Those that need a server start their own and use
// fresh folders, so no test depends on what another one installed.
class UpdateToolGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void listsUpdatesAndInstallsTheCheckedOne() {
    test::FtpTestServer server;
    server.Put("update.txt", kThreeUpdates);
    server.Put("keywords.txt", "Keywords for the new commands.");
    server.Put("Help\\main.htm", std::string(5000, 'h'));
    DialogOn on(server.url());
    // An older copy is already installed, so the test can also see that it is kept as
    // "main.htm.bak".
    on.folder.Write("sdk/Help/main.htm", "old help");
    QCOMPARE(on.dialog->windowTitle(), QString("Software Update"));
    // The list arrives while the event loop runs, so the test polls for the status instead of
    // comparing once.
    QTRY_COMPARE(on.status(), QString(text::kAvailable));
    QCOMPARE(on.list()->topLevelItemCount(), 3);
    // Column 0 holds the check box, so the texts start at column 1.
    const QStringList columns = {on.list()->topLevelItem(1)->text(1), on.list()->topLevelItem(1)->text(2),
                                 on.list()->topLevelItem(1)->text(3), on.list()->topLevelItem(1)->text(4)};
    QCOMPARE(columns, QStringList({"Help", "Pages", "2.0", "3 KB"}));
    on.list()->setCurrentItem(on.list()->topLevelItem(0));
    // Compared without waiting: the text from "keywords.txt" must be there as soon as the row
    // becomes current.
    QCOMPARE(on.details(), QString("Keywords for the new commands."));
    QVERIFY(!on.install()->isEnabled());
    QVERIFY(on.progress()->isHidden());

    // A click in the middle of the Install cell toggles the check box drawn there.
    const QRect cell = on.list()->visualRect(on.list()->model()->index(1, 0));
    QTest::mouseClick(on.list()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(on.list()->topLevelItem(1)->checkState(0), Qt::Checked);
    // The same click also made row 1 current, so the details changed along with the check mark.
    QCOMPARE(on.details(), QString("New help pages"));
    QVERIFY(on.install()->isEnabled());
    QTest::mouseClick(on.install(), Qt::LeftButton);
    // The button must be disabled as soon as the click returns, which rules out starting a second
    // installation during the first.
    QVERIFY(!on.install()->isEnabled());
    // The prompt is the sign that the installation has ended; the checks below rely on that.
    QTRY_COMPARE(on.prompter.prompts.size(), std::size_t(1));
    QCOMPARE(on.prompter.prompts[0].text, std::string(text::kChosenInstalled));
    QCOMPARE(on.prompter.prompts[0].icon, PromptIcon::Information);

    // The installed row is gone; the others keep their own texts and files.
    QCOMPARE(on.list()->topLevelItemCount(), 2);
    QCOMPARE(on.list()->topLevelItem(0)->text(1), QString("Keywords"));
    QCOMPARE(on.list()->topLevelItem(1)->text(1), QString("Media"));
    on.list()->setCurrentItem(on.list()->topLevelItem(1));
    QCOMPARE(on.details(), QString("New images"));
    // Media moved from row 2 to row 1 when Help was removed. The dialog's state has to shift with
    // the list, or row 1 would install the wrong file.
    QCOMPARE(on.dialog->state().entry(1).files, std::string("Media\\logo.png"));
    QVERIFY(on.progress()->isHidden());
    // 5,000 / 1,024 is 4.88, and the label shows whole kilobytes rounded down.
    QCOMPARE(on.progress()->text(), QString("Downloaded 4KB"));  // 5,000 bytes
    QVERIFY(!on.install()->isEnabled());
    QCOMPARE(on.folder.Read("sdk/Help/main.htm"), std::string(5000, 'h'));
    QCOMPARE(on.folder.Read("sdk/Help/main.htm.bak"), std::string("old help"));
    QCOMPARE(ReadInstalledIdentifiers(on.record()), std::vector<std::string>{"HELP2"});

    // Cancel closes the dialog without a question when nothing is being installed.
    on.Cancel();
    QVERIFY(!on.dialog->isVisible());
    // Still the one prompt from the installation, so Cancel added none.
    QCOMPARE(on.prompter.prompts.size(), std::size_t(1));
  }

  void installingEverythingClosesTheDialog() {
    test::FtpTestServer server;
    server.Put("update.txt", "Help|Pages|2.0|3 KB|d|Help\\main.htm|HELP2\n");
    server.Put("Help\\main.htm", "new");
    DialogOn on(server.url());
    QTRY_COMPARE(on.list()->topLevelItemCount(), 1);
    on.Check(0);
    QTest::mouseClick(on.install(), Qt::LeftButton);
    // With its only row installed, the dialog closes by itself; the test never clicks Cancel here.
    QTRY_VERIFY(!on.dialog->isVisible());
    QCOMPARE(on.prompter.prompts.back().text, std::string(text::kAllInstalled));
    QCOMPARE(on.dialog->result(), int(QDialog::Accepted));
  }

  void connectionErrorsAndUpToDateAreTold() {
    // An empty address gives nothing to connect to. The failure must show both in the status and
    // in exactly one error prompt.
    DialogOn nowhere("");
    QTRY_COMPARE(nowhere.status(), QString(text::kConnectionError));
    QCOMPARE(nowhere.prompter.prompts.size(), std::size_t(1));
    QCOMPARE(nowhere.prompter.prompts[0].text, std::string(text::kCouldNotConnect));
    QCOMPARE(nowhere.prompter.prompts[0].icon, PromptIcon::Error);

    test::FtpTestServer server;
    server.Put("update.txt", kThreeUpdates);
    // The record names all three identifiers the server offers, so every update is filtered out
    // and the list stays empty.
    DialogOn current(server.url(), "KW1\r\nHELP2\r\nMEDIA3\r\n");
    QTRY_COMPARE(current.status(), QString(text::kUpToDateStatus));
    QCOMPARE(current.prompter.prompts.back().text, std::string(text::kUpToDate));
    QCOMPARE(current.list()->topLevelItemCount(), 0);
  }

  void aFailedInstallationKeepsEveryRow() {
    test::FtpTestServer server;
    server.Put("update.txt", "Tool|Program|1|1 KB|d|Compiler\\tool|T1\nHelp|Pages|2|1 KB|d|Help\\a.htm|H2\n");
    server.Put("Compiler\\tool", test::kTestProgram);  // a program without a signature
    DialogOn on(server.url());
    on.folder.Write("sdk/Compiler/tool", "installed");
    QTRY_COMPARE(on.list()->topLevelItemCount(), 2);
    on.Check(0);
    QTest::mouseClick(on.install(), Qt::LeftButton);
    QTRY_COMPARE(on.prompter.prompts.size(), std::size_t(1));
    QCOMPARE(on.prompter.prompts[0].text, std::string(text::kFailed));
    QCOMPARE(on.prompter.prompts[0].icon, PromptIcon::Error);
    QCOMPARE(on.list()->topLevelItemCount(), 2);
    // The failed row keeps its check mark, so the button is enabled again and the user can retry.
    QVERIFY(on.install()->isEnabled());
    QVERIFY(on.progress()->isHidden());
    QCOMPARE(on.folder.Read("sdk/Compiler/tool"), std::string("installed"));
    // An identifier in the record would hide the update next time, so a failed one must not get
    // there.
    QVERIFY(ReadInstalledIdentifiers(on.record()).empty());
  }

  void cancelDuringAnInstallationAsksStopsAndRecordsWhatIsDone() {
    // At this rate the 1,200,000 bytes of "big.bin" take about 30 seconds, which leaves time to
    // cancel in the middle of the download.
    test::FtpTestServer server(40000);  // bytes a second
    server.Put("update.txt", "Small|Data|1|1 KB|d|small.ini|S1\nBig|Media|1|1 MB|d|Media\\big.bin|B2\n");
    server.Put("small.ini", "small");
    server.Put("Media\\big.bin", std::string(1200000, 'b'));
    DialogOn on(server.url());
    on.folder.Write("sdk/Media/big.bin", "installed");
    QTRY_COMPARE(on.list()->topLevelItemCount(), 2);
    on.Check(0);
    on.Check(1);
    QTest::mouseClick(on.install(), Qt::LeftButton);
    QVERIFY(on.progress()->isVisible());
    // Row 1 being current means that row 0 is finished. Excluding both texts for an empty download
    // makes sure that part of the big file has arrived before Cancel is tried.
    QTRY_VERIFY(on.dialog->state().currentRow() == 1 && on.progress()->text() != "Downloaded 0KB" &&
                on.progress()->text() != text::kDownloadedNothing);

    // Check marks cannot change during the installation.
    on.list()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // The state is what counts here, not the item: unchecking the item must leave the choice as it
    // was at the start.
    QVERIFY(on.dialog->state().checked(0));

    // The answer is queued before the click because the question is asked and answered inside it.
    // No leaves the dialog open and the download going; the second round answers Yes.
    on.prompter.Queue(PromptAnswer::No);
    on.Cancel();
    QVERIFY(on.dialog->isVisible());
    on.prompter.Queue(PromptAnswer::Yes);
    on.Cancel();
    QVERIFY(!on.dialog->isVisible());
    QCOMPARE(on.prompter.prompts.size(), std::size_t(2));
    QCOMPARE(on.prompter.prompts[0].text, std::string(text::kConfirmCancel));
    QCOMPARE(on.prompter.prompts[0].buttons, PromptButtons::YesNo);
    QCOMPARE(on.folder.Read("sdk/small.ini"), std::string("small"));
    // The unfinished download never touched the installed file, and no backup was made of it.
    QCOMPARE(on.folder.Read("sdk/Media/big.bin"), std::string("installed"));
    QVERIFY(!platform::FileExists(on.folder.path() + "sdk/Media/big.bin.bak"));
    // The finished update stays recorded although the run as a whole was cancelled.
    QCOMPARE(ReadInstalledIdentifiers(on.record()), std::vector<std::string>{"S1"});
    QCOMPARE(platform::EntryNamesIn(on.folder.path() + "tmp").size(), std::size_t(1));  // only .keep
  }

  void helpMenuOpensTheDialog() {
    test::TestApp app;
    QAction* command = app.app().frame()->Action(CommandId::CheckForUpdates);
    QVERIFY(command);
    QCOMPARE(command->text(), QString("Check For Updates..."));
    QString title;
    QTimer poll;
    // The title is compared right after trigger() returns, so the dialog has to be read and closed
    // while trigger() is still running. The timer does that from the dialog's own event loop, and
    // must be started first.
    connect(&poll, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<UpdateTool*>(QApplication::activeModalWidget())) {
        title = dialog->windowTitle();
        dialog->reject();
      }
    });
    poll.start(10);
    command->trigger();
    QCOMPARE(title, QString("Software Update"));
  }
};

QTEST_MAIN(UpdateToolGuiTest)
#include "UpdateToolGuiTest.moc"
