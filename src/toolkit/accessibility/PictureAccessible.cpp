#include "PictureAccessible.h"

#include "Controls.h"

namespace varn {

PictureAccessible::PictureAccessible(PictureBox *box) : QAccessibleWidget(box, QAccessible::Graphic)
{}

QString PictureAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description)
        return box()->textAlternative();
    return QAccessibleWidget::text(t);
}

void *PictureAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString PictureAccessible::imageDescription() const
{
    return text(QAccessible::Description);
}

QSize PictureAccessible::imageSize() const
{
    return box()->pixmap().size();
}

QPoint PictureAccessible::imagePosition() const
{
    return rect().topLeft();
}

PictureBox *PictureAccessible::box() const
{
    return static_cast<PictureBox *>(widget());
}

} // namespace varn
