#pragma once

#include <QAccessibleWidget>

namespace varn {

class PictureBox;

// A picture box as a graphic, named by its caption and described by its text alternative. Qt 6.4
// shows a picture box as static text until its picture is loaded.
class PictureAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit PictureAccessible(PictureBox *box);

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType t) override;
    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    PictureBox *box() const;
};

} // namespace varn
