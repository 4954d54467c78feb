#pragma once

// The exam window as the program opens it, built with a test's own environment: a fake local
// clock, a recording sound device and a record of run-time errors. The program and every window
// it opened go when the fixture goes.

#include "Fakes.h"
#include "FrmVarn.h"
#include "Program.h"
#include "WindowNames.h"

#include <QApplication>
#include <QTest>

namespace varn::testing {

struct ExamWindow {
    struct Options {
        QString programFolder = QStringLiteral(VARN_PROGRAM_DIR);
        bool realSound = false;
        bool errorBoxes = false;
        // The paper the program opens with (never null); none: the one remembered, else the
        // built-in one.
        std::optional<std::shared_ptr<const Paper>> paper = std::nullopt;
        // Where the exam time and the paper are remembered; none: nowhere.
        QString settingsFile = QString();
    };

    TestEnvironment test;
    std::unique_ptr<Program> program;
    FrmVarn *form = nullptr;
    std::shared_ptr<FakeClock> clock = test.clock;

    ExamWindow() : ExamWindow(Options()) {}
    explicit ExamWindow(const Options &options) : ExamWindow(options, QString()) {}
    // Recording every Score in historyFile; with none, nothing is recorded.
    ExamWindow(const Options &options, const QString &historyFile)
        : program(std::make_unique<Program>(environment(options, historyFile)))
    {
        form = program->showExamWindow();
        // A remembered paper, read meanwhile, replaces this window when it reads: the test that
        // remembers one waits for that itself.
        if (!program->isReadingPaper())
            [this] { QVERIFY(QTest::qWaitForWindowExposed(form)); }();
    }
    ~ExamWindow()
    {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ExamWindow(const ExamWindow &) = delete;
    ExamWindow &operator=(const ExamWindow &) = delete;

    Environment environment(const Options &options, const QString &historyFile) const
    {
        Environment made = test.make(options.programFolder, options.realSound, options.errorBoxes);
        made.historyFile = historyFile;
        made.paper = options.paper;
        made.settingsFile = options.settingsFile;
        return made;
    }

    QList<RuntimeError> &errors() { return *test.errors; }
    QStringList &soundCalls() { return *test.soundCalls; }
    QWidget *window(const QString &name) const { return program->windows().find(name); }

    void clickTab(TabbedDialog *tabs, int index)
    {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    // Shows the slot's page by its tab, then clicks the box as the student would.
    void click(int slot, int box)
    {
        clickTab(form->SSTab1, slot - 1);
        CheckBox *b = form->chkVarn(slot).item(box);
        QVERIFY(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    void press(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // One tick of the clock, at the given local time, delivered as the timer delivers it.
    void tickAt(const QTime &time)
    {
        clock->time = time;
        program->dispatcher().run([this] { form->tmr時間_Timer(); });
    }

    QList<int> visibleMarks() const
    {
        QList<int> marks;
        for (int n = 1; n <= form->attempt().slotCount(); ++n) {
            if (!form->pctマル.item(n)->isHidden())
                marks << n;
        }
        return marks;
    }
};

} // namespace varn::testing
