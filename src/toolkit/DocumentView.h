#pragma once

#include <QTextBrowser>

namespace varn {

// A read-only HTML view that runs no scripts, loads no resource from anywhere and never hands a
// link to another program.
class DocumentView : public QTextBrowser {
    Q_OBJECT
public:
    explicit DocumentView(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;
};

} // namespace varn
