// Qt's own dialogs speak Japanese with the rest of the program, whatever the system's language.
#include "Session.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A button's text as the student reads it: without its access key, "(&Y)" in Japanese.
QString shown(const QAbstractButton *button)
{
    QString text = button->text();
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    return text.remove(QLatin1Char('&'));
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingFileIsTold();
    void questionAnsweredInJapanese();
};

void TestTranslations::missingFileIsTold()
{
    QTemporaryDir empty;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(
                                           empty.filePath(QStringLiteral("qtbase_ja.qm")))));
    QVERIFY(!varn::installQtTranslations(empty.path()));
    QMessageBox box(QMessageBox::Question, QStringLiteral("削除"), QStringLiteral("削除しますか？"),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(shown(box.button(QMessageBox::Yes)), QStringLiteral("Yes"));
}

void TestTranslations::questionAnsweredInJapanese()
{
    // ctest runs this under an English system locale.
    QVERIFY(varn::installQtTranslations());
    QMessageBox box(QMessageBox::Question, QStringLiteral("削除"), QStringLiteral("削除しますか？"),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(shown(box.button(QMessageBox::Yes)), QStringLiteral("はい"));
    QCOMPARE(shown(box.button(QMessageBox::No)), QStringLiteral("いいえ"));
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
