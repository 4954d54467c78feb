#include "Look.h"

#include "Controls.h"

#include <QScreen>

namespace varn {

QFont designFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

Label *makeLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &rect,
                 double points, Qt::Alignment alignment, const QColor &background)
{
    auto *label = new Label(parent);
    label->setObjectName(name);
    label->setCaption(caption);
    label->setGeometry(rect);
    label->setFont(designFont(gothic, points, true));
    label->setAlignment(alignment | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    if (background.isValid())
        fillBackground(label, background);
    return label;
}

void centreOn(QWidget *window, const QRect &area)
{
    QRect target = area;
    if (!target.isValid()) {
        const QScreen *screen = window->screen();
        if (!screen)
            return;
        target = screen->availableGeometry();
    }
    window->move(target.center() - window->rect().center());
}

} // namespace varn
