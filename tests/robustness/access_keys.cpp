// The exam window's menus open from the keyboard by their access keys, and their items by theirs.
#include "testing/ExamWindow.h"

#include <QMenu>

using namespace varn;
using namespace varn::testing;

namespace {

QMenu *openMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The exam window, active, with the focus where it starts.
void activate(ExamWindow &w)
{
    QApplication::setActiveWindow(w.form);
    QVERIFY(QTest::qWaitForWindowActive(w.form));
    QCOMPARE(QApplication::focusWidget(), w.form->cmdスタート);
}

} // namespace

class AccessKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void altOpensMenu_data();
    void altOpensMenu();
    void menuItemsByTheirKeys();
};

void AccessKeys::altOpensMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+G") << int(Qt::Key_G) << "mnuGame";
    QTest::newRow("Alt+H") << int(Qt::Key_H) << "mnuHelp";
}

void AccessKeys::altOpensMenu()
{
    QFETCH(int, key);
    QFETCH(QString, menu);
    ExamWindow w;
    activate(w);
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(openMenu());
    QCOMPARE(openMenu()->objectName(), menu);
    QCOMPARE(openMenu(), menu == QLatin1String("mnuGame") ? w.form->mnuGame : w.form->mnuHelp);

    // Escape closes it again and nothing else happened.
    QTest::keyClick(openMenu(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(!w.program->windows().find(QStringLiteral("frmヘルプ")));
    QVERIFY(w.form->isVisible());
    QVERIFY(w.errors().isEmpty());
}

void AccessKeys::menuItemsByTheirKeys()
{
    ExamWindow w;
    activate(w);
    if (QTest::currentTestFailed())
        return;
    WindowRegistry &registry = w.program->windows();

    // Alt+H, A: About.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(openMenu(), w.form->mnuHelp);
    QTest::keyClick(openMenu(), Qt::Key_A);
    QTRY_VERIFY(registry.find(QStringLiteral("frmヘルプ")));
    QVERIFY(registry.find(QStringLiteral("frmヘルプ"))->isVisible());
    QVERIFY(!QApplication::activePopupWidget());

    // Alt+G, Q: Exit closes the exam window and the help window.
    QApplication::setActiveWindow(w.form);
    QVERIFY(QTest::qWaitForWindowActive(w.form));
    QTest::keyClick(w.form, Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(openMenu(), w.form->mnuGame);
    QTest::keyClick(openMenu(), Qt::Key_Q);
    QTRY_VERIFY(!registry.find(QStringLiteral("frmVarn")));
    QVERIFY(!registry.find(QStringLiteral("frmヘルプ")));
    QVERIFY(w.errors().isEmpty());
}

QTEST_MAIN(AccessKeys)
#include "access_keys.moc"
