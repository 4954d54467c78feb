#include <QTest>
class TestHistoryWindow : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TestHistoryWindow)
#include "test_historywindow.moc"
