// 問題を選ぶ: the papers listed as the program hands them over, with the current one selected,
// chosen by keys alone, a paper of the user's that hides a system paper of its id told; papers
// added from a folder or a .varnpaper through the dialog, and each refusal or failure told in a
// message box with nothing copied.

#include "PaperChooser.h"
#include "PaperInstall.h"
#include "PaperLibrary.h"
#include "testing/SamplePaper.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

using varn::PaperChoice;
using varn::PaperChooser;
using varn::PaperEntry;
using namespace varn::testing;

namespace {

// The built-in paper's id, used as the default current paper and as the id refusalsTold expects to
// be refused.
const QString builtInId = QStringLiteral("varn-geography-1");

// What the program hands over: the papers installed now, without attempts.
std::vector<PaperChoice> installedChoices()
{
    // The dialog is given this function rather than a list, so it can read the installed papers
    // again after an add.
    return varn::installedPaperChoices({});
}

QStringList rowTexts(const QTableView *table, int row)
{
    QStringList texts;
    // Reads the display text of each column of one table row.
    for (int column = 0; column < table->model()->columnCount(); ++column)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

QString selectedId(PaperChooser &chooser)
{
    const QModelIndexList rows = chooser.tblPapers->selectionModel()->selectedRows();
    // Returns an empty string unless exactly one row is selected. The selected view row indexes
    // model().papers() directly.
    return rows.size() == 1 ? chooser.model().papers()[std::size_t(rows[0].row())].entry.id
                            : QString();
}

// The message box the dialog opened, once it shows.
QMessageBox *openedBox(PaperChooser &chooser)
{
    QMessageBox *box = nullptr;
    // qWaitFor keeps processing events while polling, so a box opened after background work is
    // still found. It gives up after 10 seconds and returns null.
    const bool shown = QTest::qWaitFor(
        [&] {
            box = chooser.findChild<QMessageBox *>();
            return box && box->isVisible();
        },
        10000);
    return shown ? box : nullptr;
}

QStringList papersFolderEntries()
{
    // Hidden entries are included, so leftover temporary files would show up in the comparisons.
    return QDir(varn::userPapersFolder())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestPaperChooser : public QObject {
    Q_OBJECT

    QTemporaryDir m_home; // XDG_DATA_HOME: never the real one
    // XDG_DATA_DIRS's papers: the system's, never the real ones
    QString systemPapers() const { return m_home.filePath(QStringLiteral("system/varn/papers")); }

    // The sample, titled so, as a system paper; its path.
    QString installSystemPaper(const QString &title)
    {
        const SampleSource source(title);
        QString path = systemPapers() + QStringLiteral("/school.varnpaper");
        // Runs QVERIFY in a void lambda because this function returns a value. On failure the path
        // is still returned, but the test has already failed.
        [&] {
            QVERIFY(QDir().mkpath(systemPapers()));
            QVERIFY(QFile::copy(source.zip(), path));
        }();
        return path;
    }

    // A chooser of the installed papers, shown and active, its list arrived.
    std::unique_ptr<PaperChooser> openChooser(const QString &current = builtInId)
    {
        // Passes installedChoices itself as the reading function.
        auto chooser = std::make_unique<PaperChooser>(installedChoices, current);
        // The spy is made before show so that an early loaded signal is not missed. The wait below
        // accepts a signal that has already arrived.
        QSignalSpy loaded(chooser.get(), &PaperChooser::loaded);
        chooser->show();
        // Activating the window makes the key clicks in later tests reach the dialog.
        QApplication::setActiveWindow(chooser.get());
        [&] { QVERIFY(QTest::qWaitForWindowActive(chooser.get())); }();
        [&] { QVERIFY(!loaded.isEmpty() || loaded.wait()); }();
        return chooser;
    }

private Q_SLOTS:
    void initTestCase()
    {
        readZipsWithLinkedReader();
        QVERIFY(m_home.isValid());
        // The XDG variables point into the temporary home before anything looks up a folder, so
        // neither real user nor real system papers are touched.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_home.filePath(QStringLiteral("system"))));
        QCOMPARE(varn::userPapersFolder(), m_home.filePath(QStringLiteral("varn/papers")));
        // The user folder is searched before the system folder.
        QCOMPARE(varn::papersFolders(), (QStringList{varn::userPapersFolder(), systemPapers()}));
    }

    // Removes the temporary home and everything in it after every test function and data row, so
    // each test starts with only the built-in paper listed.
    void cleanup() { QDir(m_home.path()).removeRecursively(); }

    // The list arrives from the program's function, read off the GUI thread; until it does, the
    // dialog says it is reading. Each row is plain text, and the current paper is selected.
    void listsPapersAndSelectsCurrent()
    {
        const QString userPath = varn::userPapersFolder() + QStringLiteral("/sample-paper");
        // The expected rows show the mapping. The built-in entry's row ends in 内蔵, a path under
        // the user folder gives 追加した問題, and any other path gives システム. A missing best score shows
        // なし, while a best of 0 shows 0点.
        const std::vector<PaperChoice> papers{
            {{builtInId, QStringLiteral("地理 模擬試験"), 36, {}, true}, 3, 72},
            {{QStringLiteral("sample-paper"), QStringLiteral("地理　小テスト"), 3, userPath, false},
             0,
             std::nullopt},
            {{QStringLiteral("school-2025"), QStringLiteral("学校の問題"), 30,
              QStringLiteral("/usr/share/varn/papers/school-2025.varnpaper"), false},
             1,
             0},
        };
        // The semaphore holds the reading function until it is released, so the dialog's loading
        // state can be checked first.
        const auto gate = std::make_shared<QSemaphore>();
        // A failure below must not leave the reading waiting for ever.
        const auto releaseAtEnd = qScopeGuard([gate] { gate->release(); });
        PaperChooser chooser(
            [gate, papers]() -> std::vector<PaperChoice> {
                gate->acquire();
                return {papers.begin(), papers.end()};
            },
            QStringLiteral("sample-paper"));
        QSignalSpy loaded(&chooser, &PaperChooser::loaded);
        chooser.show();
        QCOMPARE(chooser.windowTitle(), QStringLiteral("問題を選ぶ"));
        // While reading, the table has no rows and 選ぶ is disabled.
        QVERIFY(chooser.isLoading());
        QCOMPARE(chooser.lblStatus->text(), QStringLiteral("読み込み中…"));
        QCOMPARE(chooser.model().rowCount(), 0);
        QVERIFY(!chooser.cmdChoose->isEnabled());

        // Releasing the gate lets the reading return. The scope guard releases it again on
        // failure, and an extra release is harmless.
        gate->release();
        QVERIFY(!loaded.isEmpty() || loaded.wait());
        QVERIFY(!chooser.lblStatus->isVisible());
        QVERIFY(!chooser.lblHidden->isVisible());
        QCOMPARE(chooser.tblPapers->accessibleName(), QStringLiteral("問題の一覧"));
        QStringList headers;
        for (int column = 0; column < chooser.model().columnCount(); ++column)
            headers
                << chooser.model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, (QStringList{QStringLiteral("題名"), QStringLiteral("問題数"),
                                       QStringLiteral("受験回数"), QStringLiteral("最高点"),
                                       QStringLiteral("場所")}));
        QCOMPARE(
            rowTexts(chooser.tblPapers, 0),
            (QStringList{QStringLiteral("地理 模擬試験"), QStringLiteral("36問"),
                         QStringLiteral("3回"), QStringLiteral("72点"), QStringLiteral("内蔵")}));
        QCOMPARE(rowTexts(chooser.tblPapers, 1),
                 (QStringList{QStringLiteral("地理　小テスト"), QStringLiteral("3問"),
                              QStringLiteral("0回"), QStringLiteral("なし"),
                              QStringLiteral("追加した問題")}));
        QCOMPARE(rowTexts(chooser.tblPapers, 2),
                 (QStringList{QStringLiteral("学校の問題"), QStringLiteral("30問"),
                              QStringLiteral("1回"), QStringLiteral("0点"),
                              QStringLiteral("システム")}));
        // The current paper given to the constructor is both selected and the current index.
        QCOMPARE(selectedId(chooser), QStringLiteral("sample-paper"));
        QCOMPARE(chooser.tblPapers->currentIndex().row(), 1);
        // The description joins the current row's facts, so a screen reader hears them.
        QCOMPARE(chooser.tblPapers->accessibleDescription(),
                 QStringLiteral("地理　小テスト、3問、受験0回、最高点なし、追加した問題"));
        QVERIFY(chooser.cmdChoose->isEnabled());
        // 選ぶ is the default button, so Enter chooses the selected paper.
        QVERIFY(chooser.cmdChoose->isDefault());
    }

    // Tab goes table, 選ぶ, キャンセル, ファイルから追加…, and back to the table.
    void tabOrder()
    {
        const auto chooser = openChooser();
        // The table has the focus first.
        QCOMPARE(QApplication::focusWidget(), chooser->tblPapers);
        const QList<QWidget *> expected{chooser->cmdChoose, chooser->cmdCancel, chooser->cmdAdd,
                                        chooser->tblPapers};
        for (QWidget *next : expected) {
            // Each Tab goes to whatever widget has the focus at that moment.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void choosesByKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("chosen"); // empty: cancelled
        // Row 0 is the built-in paper and row 1 is the sample installed below, so Down moves onto
        // the sample.
        QTest::newRow("Down, Enter")
            << QList<int>{Qt::Key_Down, Qt::Key_Return} << QStringLiteral("sample-paper");
        QTest::newRow("Enter keeps the current") << QList<int>{Qt::Key_Enter} << builtInId;
        QTest::newRow("Down, Tab to 選ぶ, Space")
            << QList<int>{Qt::Key_Down, Qt::Key_Tab, Qt::Key_Space}
            << QStringLiteral("sample-paper");
        QTest::newRow("Down, Escape") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << QString();
        QTest::newRow("Down, Tab Tab to キャンセル, Enter")
            << QList<int>{Qt::Key_Down, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << QString();
    }
    void choosesByKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, chosen);
        const SampleSource source;
        // Installs the sample folder first, so the list holds two papers.
        QCOMPARE(varn::installPaper(source.folder(),
                                    std::get<varn::Paper>(varn::readPaper(source.folder())), false)
                     .result,
                 varn::PaperInstall::Result::Installed);
        const auto chooser = openChooser();
        QCOMPARE(chooser->model().rowCount(), 2);
        QSignalSpy finished(chooser.get(), &QDialog::finished);
        for (const int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // Exactly one finished signal, whether the dialog was accepted or rejected.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(chooser->result(), chosen.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        QCOMPARE(chooser->chosen().has_value(), !chosen.isEmpty());
        if (!chosen.isEmpty()) {
            QCOMPARE(chooser->chosen()->id, chosen);
            // Only the built-in paper's path is the ":/paper" resource.
            QCOMPARE(chooser->chosen()->path == QStringLiteral(":/paper"), chosen == builtInId);
        }
    }

    void doubleClickChooses()
    {
        const SampleSource source;
        const auto paper = std::get<varn::Paper>(varn::readPaper(source.zip()));
        QCOMPARE(varn::installPaper(source.zip(), paper, false).result,
                 varn::PaperInstall::Result::Installed);
        const auto chooser = openChooser();
        const QRect cell = chooser->tblPapers->visualRect(chooser->model().index(1, 0));
        // The single click selects row 1, and the double-click then accepts it.
        QTest::mouseClick(chooser->tblPapers->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(chooser->tblPapers->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(chooser->result(), QDialog::Accepted);
        QCOMPARE(chooser->chosen()->id, QStringLiteral("sample-paper"));
        // The installed copy of a .varnpaper source is named after its id plus .varnpaper.
        QCOMPARE(chooser->chosen()->path,
                 varn::userPapersFolder() + QStringLiteral("/sample-paper.varnpaper"));
    }

    // A valid paper is copied into the user's folder, the list read again with it selected;
    // through the file dialog, a folder is chosen by its paper.json.
    void addsPaper_data()
    {
        QTest::addColumn<bool>("zipped");
        QTest::addColumn<bool>("throughFileDialog");
        QTest::newRow("folder") << false << false;
        QTest::newRow(".varnpaper") << true << false;
        QTest::newRow("paper.json in the file dialog") << false << true;
        QTest::newRow(".varnpaper in the file dialog") << true << true;
    }
    void addsPaper()
    {
        QFETCH(bool, zipped);
        QFETCH(bool, throughFileDialog);
        const SampleSource source;
        const auto chooser = openChooser();
        QCOMPARE(chooser->model().rowCount(), 1);
        QSignalSpy finished(chooser.get(), &PaperChooser::addFinished);
        QSignalSpy loaded(chooser.get(), &PaperChooser::loaded);
        if (throughFileDialog) {
            // The file dialog is already a visible child when addFromFile returns, so the test can
            // drive it directly.
            chooser->addFromFile();
            auto *dialog = chooser->findChild<QFileDialog *>();
            QVERIFY(dialog);
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->nameFilters(),
                     QStringList{QStringLiteral("問題 (*.varnpaper paper.json)")});
            dialog->selectFile(zipped ? source.zip()
                                      : source.folder() + QStringLiteral("/paper.json"));
            // Calling accept through QDialog still reaches QFileDialog's accept by virtual
            // dispatch.
            static_cast<QDialog *>(dialog)->accept(); // as its 開く button does
        } else {
            chooser->addPaper(zipped ? source.zip() : source.folder());
        }
        QVERIFY(!finished.isEmpty() || finished.wait());
        const QString name =
            zipped ? QStringLiteral("sample-paper.varnpaper") : QStringLiteral("sample-paper");
        // addFinished carries the installed path, and an empty string when nothing was added.
        QCOMPARE(finished.at(0).at(0).toString(),
                 varn::userPapersFolder() + QLatin1Char('/') + name);
        // The user folder holds exactly the new entry and nothing else.
        QCOMPARE(papersFolderEntries(), QStringList{name});
        QVERIFY(!loaded.isEmpty() || loaded.wait());
        QCOMPARE(chooser->model().rowCount(), 2);
        QCOMPARE(selectedId(*chooser), QStringLiteral("sample-paper"));
        QCOMPARE(rowTexts(chooser->tblPapers, 1).last(), QStringLiteral("追加した問題"));
        // The status line names the added paper's title.
        QCOMPARE(chooser->lblStatus->text(), QStringLiteral("「地理　小テスト」を追加しました。"));
        QVERIFY(chooser->cmdAdd->isEnabled());
        // A successful add opens no message box.
        QVERIFY(!chooser->findChild<QMessageBox *>());
        // The table has the focus in the dialog, so that Enter chooses the paper just added.
        QCOMPARE(chooser->focusWidget(), chooser->tblPapers);
        QTest::keyClick(chooser->tblPapers, Qt::Key_Return);
        QCOMPARE(chooser->chosen()->id, QStringLiteral("sample-paper"));
    }

    // A paper with faults is named with each fault, in Japanese; nothing is copied.
    void faultyPaperCopiesNothing_data()
    {
        QTest::addColumn<bool>("zipped");
        QTest::newRow("folder") << false;
        QTest::newRow(".varnpaper") << true;
    }
    void faultyPaperCopiesNothing()
    {
        QFETCH(bool, zipped);
        QTemporaryDir dir;
        QString json = QString::fromUtf8(sampleJson);
        // Changing the points makes the total 99, and changing the correct choice makes it exceed
        // the slot's four choices. Each fault is reported on its own line.
        json.replace(QStringLiteral("\"points\": 40"), QStringLiteral("\"points\": 39"));
        json.replace(QStringLiteral("\"correct\": 2"), QStringLiteral("\"correct\": 7"));
        const QString folder = dir.filePath(QStringLiteral("faulty"));
        writeSampleFiles(folder, json);
        const QString source = zipped ? dir.filePath(QStringLiteral("faulty.varnpaper")) : folder;
        if (zipped)
            writeZip(source, folder);

        const auto chooser = openChooser();
        QSignalSpy finished(chooser.get(), &PaperChooser::addFinished);
        chooser->addPaper(source);
        QMessageBox *box = openedBox(*chooser);
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        // The main text names the source and says that nothing is added.
        QVERIFY2(box->text().contains(source) &&
                     box->text().contains(QStringLiteral("追加しません")),
                 qPrintable(box->text()));
        const QStringList lines = box->informativeText().split(QLatin1Char('\n'));
        // In the student's words, the slot named by its tab.
        QCOMPARE(
            lines,
            (QStringList{
                QStringLiteral("paper.json の 10 行目、大問の一覧: 配点の合計が "
                               "99 点です。100 点にしてください（第1問 60 点、第2問 39 点）"),
                QStringLiteral("1-問1（第1問の1問目）の正解: 7 は選択肢の数 4 を超えています")}));
        box->button(QMessageBox::Ok)->click();
        QVERIFY(!finished.isEmpty() || finished.wait());
        // After OK, nothing is reported installed, and the user folder is not even created.
        QCOMPARE(finished.at(0).at(0).toString(), QString());
        QVERIFY(!QFileInfo::exists(varn::userPapersFolder()));
        QVERIFY(chooser->cmdAdd->isEnabled());
    }

    // A paper of an id already added is replaced only when the student says はい.
    void replaceAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("titleAfter");
        // いいえ keeps the old paper's title, and はい brings in the new one's.
        QTest::newRow("いいえ") << int(QMessageBox::No) << QStringLiteral("古い小テスト");
        QTest::newRow("はい") << int(QMessageBox::Yes) << QStringLiteral("新しい小テスト");
    }
    void replaceAsked()
    {
        QFETCH(int, answer);
        QFETCH(QString, titleAfter);
        const SampleSource old(QStringLiteral("古い小テスト"));
        QCOMPARE(varn::installPaper(old.folder(),
                                    std::get<varn::Paper>(varn::readPaper(old.folder())), false)
                     .result,
                 varn::PaperInstall::Result::Installed);
        // The old paper is installed as a folder named by its id.
        const QString installed = varn::userPapersFolder() + QStringLiteral("/sample-paper");

        const SampleSource renewed(QStringLiteral("新しい小テスト"));
        const auto chooser = openChooser();
        QSignalSpy finished(chooser.get(), &PaperChooser::addFinished);
        chooser->addPaper(renewed.zip());
        QMessageBox *box = openedBox(*chooser);
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Question);
        QVERIFY2(box->text().contains(QStringLiteral("置き換えますか")), qPrintable(box->text()));
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // いいえ is the default, so pressing Enter does not replace the paper.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        QVERIFY(box->informativeText().contains(installed));
        box->button(QMessageBox::StandardButton(answer))->click();
        QVERIFY(!finished.isEmpty() || finished.wait());

        const bool replaced = answer == QMessageBox::Yes;
        // Replacing swaps the installed folder for the new .varnpaper, leaving one entry in the
        // folder.
        QCOMPARE(finished.at(0).at(0).toString(),
                 replaced ? installed + QStringLiteral(".varnpaper") : QString());
        QCOMPARE(papersFolderEntries(),
                 QStringList{replaced ? QStringLiteral("sample-paper.varnpaper")
                                      : QStringLiteral("sample-paper")});
        const auto read =
            varn::readPaper(varn::userPapersFolder() + '/' + papersFolderEntries()[0]);
        QCOMPARE(std::get<varn::Paper>(read).title, titleAfter);
        // The box is removed only after its answer is handled, so this waits for it to go.
        QTRY_VERIFY(!chooser->findChild<QMessageBox *>());
    }

    // The built-in paper's id is refused; a folder that cannot be written is told, not
    // swallowed. Either way nothing is added.
    void refusalsTold_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("blocked"); // the papers folder's parent is a file
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("said");
        QTest::newRow("built-in id") << builtInId << false << int(QMessageBox::Warning)
                                     << QStringLiteral("内蔵の問題と同じ");
        QTest::newRow("folder not writable") << QString() << true << int(QMessageBox::Critical)
                                             << QStringLiteral("追加できませんでした");
    }
    void refusalsTold()
    {
        QFETCH(QString, id);
        QFETCH(bool, blocked);
        QFETCH(int, icon);
        QFETCH(QString, said);
        const SampleSource source({}, id);
        // A file at the papers folder's parent blocks creating the folder.
        if (blocked)
            writeFile(m_home.filePath(QStringLiteral("varn")), "not a folder\n");
        const auto chooser = openChooser();
        QSignalSpy finished(chooser.get(), &PaperChooser::addFinished);
        chooser->addPaper(source.folder());
        QMessageBox *box = openedBox(*chooser);
        QVERIFY(box);
        // The icon is kept as an int in the data column, so it is compared as an int.
        QCOMPARE(int(box->icon()), icon);
        QVERIFY2(box->text().contains(said), qPrintable(box->text()));
        if (blocked)
            QVERIFY2(box->informativeText().contains(m_home.filePath(QStringLiteral("varn"))),
                     qPrintable(box->informativeText()));
        box->button(QMessageBox::Ok)->click();
        QVERIFY(!finished.isEmpty() || finished.wait());
        QCOMPARE(finished.at(0).at(0).toString(), QString());
        // Either refusal leaves the user papers folder uncreated.
        QVERIFY(!QFileInfo(varn::userPapersFolder()).exists());
        // The list still holds only the built-in paper.
        QCOMPARE(chooser->model().rowCount(), 1);
    }

    // A paper of the user's with a system paper's id is listed in its place, and the dialog says
    // so under the list and in the row a screen reader reads.
    void hiddenSystemPaperTold()
    {
        const QString systemPath = installSystemPaper(QStringLiteral("学校の小テスト"));
        const SampleSource own(QStringLiteral("自分の小テスト"));
        QVERIFY(QDir().mkpath(varn::userPapersFolder()));
        // The user's copy is named mine.varnpaper but carries the same id as the system paper,
        // which is what the hiding is keyed on.
        QVERIFY(
            QFile::copy(own.zip(), varn::userPapersFolder() + QStringLiteral("/mine.varnpaper")));

        const auto chooser = openChooser(QStringLiteral("sample-paper"));
        // The built-in paper and the user's paper are listed, and the system paper is not.
        QCOMPARE(chooser->model().rowCount(), 2);
        QCOMPARE(rowTexts(chooser->tblPapers, 1).first(), QStringLiteral("自分の小テスト"));
        QVERIFY(chooser->lblHidden->isVisible());
        QCOMPARE(chooser->lblHidden->text(),
                 QStringLiteral("追加した問題「自分の小テスト」は、同じ ID「sample-paper」のシス"
                                "テムの問題「学校の小テスト」の代わりに表示されています。"));
        QCOMPARE(chooser->tblPapers->accessibleDescription(),
                 QStringLiteral("自分の小テスト、3問、受験0回、最高点なし、追加した問題、同じ ID "
                                "のシステムの問題「学校の小テスト」の代わり"));
        // The hidden system paper's file is left in place.
        QVERIFY(QFile::exists(systemPath));
    }

    // Adding a paper of a system paper's id is asked first, since the system's would no longer
    // be listed; いいえ adds nothing, はい adds it and the list tells whose place it takes.
    void addingOverSystemPaperAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("いいえ") << int(QMessageBox::No);
        QTest::newRow("はい") << int(QMessageBox::Yes);
    }
    void addingOverSystemPaperAsked()
    {
        QFETCH(int, answer);
        const QString systemPath = installSystemPaper(QStringLiteral("学校の小テスト"));
        const SampleSource own(QStringLiteral("自分の小テスト"));
        const auto chooser = openChooser();
        // Before the add, the built-in paper and the system paper are both listed, and nothing is
        // hidden.
        QCOMPARE(chooser->model().rowCount(), 2);
        QVERIFY(!chooser->lblHidden->isVisible());

        QSignalSpy finished(chooser.get(), &PaperChooser::addFinished);
        QSignalSpy loaded(chooser.get(), &PaperChooser::loaded);
        chooser->addPaper(own.folder());
        QMessageBox *box = openedBox(*chooser);
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->text(),
                 QStringLiteral("ID「sample-paper」は、システムの問題と同じです。「自分の小テス"
                                "ト」を追加すると、一覧にはシステムの問題の代わりにこの問題が表示"
                                "されます。追加しますか。"));
        // The informative text gives the system paper's path.
        QCOMPARE(box->informativeText(), QStringLiteral("システムの問題: ") + systemPath);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::StandardButton(answer))->click();
        QVERIFY(!finished.isEmpty() || finished.wait());

        if (answer == QMessageBox::No) {
            QCOMPARE(finished.at(0).at(0).toString(), QString());
            // いいえ creates no user folder and leaves no hidden-paper note.
            QVERIFY(!QFileInfo::exists(varn::userPapersFolder()));
            QVERIFY(!chooser->lblHidden->isVisible());
            return;
        }
        QCOMPARE(finished.at(0).at(0).toString(),
                 varn::userPapersFolder() + QStringLiteral("/sample-paper"));
        QVERIFY(!loaded.isEmpty() || loaded.wait());
        QCOMPARE(chooser->model().rowCount(), 2);
        QCOMPARE(rowTexts(chooser->tblPapers, 1).first(), QStringLiteral("自分の小テスト"));
        QVERIFY(chooser->lblHidden->isVisible());
        QVERIFY2(chooser->lblHidden->text().contains(QStringLiteral("学校の小テスト")),
                 qPrintable(chooser->lblHidden->text()));
        // Adding over the system paper leaves the system file in place.
        QVERIFY(QFile::exists(systemPath));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestPaperChooser)
#include "test_paperchooser.moc"
