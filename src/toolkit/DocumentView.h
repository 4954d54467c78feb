#pragma once

#include <QTextBrowser>

namespace varn {

// A read-only HTML view that runs no scripts, loads no resource from anywhere and never hands a
// link to another program. A caret moves through its text by keys, for a screen reader to follow;
// H and Shift+H go to the next and the previous heading.
class DocumentView : public QTextBrowser {
    Q_OBJECT
public:
    explicit DocumentView(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void goToHeading(bool forward);
    void tellHeadingReached();

    int m_caretBlock = -1;
    bool m_jumped = false;
};

} // namespace varn
