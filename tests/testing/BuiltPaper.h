#pragma once

// A paper made in memory, as a window or a print test needs it, without a file: one slot for each
// number of boxes given, its answer the last box, in one section, with the document and figures
// given.

#include "Paper.h"

#include <QBuffer>
#include <QImage>
#include <memory>
#include <vector>

namespace varn::testing {

inline QByteArray pngOfSize(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct BuiltPaper {
    QString title = QStringLiteral("地理　確認テスト");
    std::vector<int> boxCounts;
    Paper::Document document{QStringLiteral("question.md"), Paper::DocumentKind::Markdown,
                             QByteArray("# 地理　確認テスト\n\n問1　次の図を見て答えよ。\n")};
    std::vector<Paper::Figure> figures;

    // A figure of the given size, drawn once and, when twice is set, at twice its size too.
    BuiltPaper &figure(const QString &caption, QSize size, bool twice = true)
    {
        Paper::Figure f;
        f.caption = caption;
        f.picture = QStringLiteral("figures/%1.png").arg(figures.size() + 1);
        f.pictureBytes = PictureBytes(pngOfSize(size.width(), size.height()));
        if (twice) {
            f.picture2x = QStringLiteral("figures/%1@2x.png").arg(figures.size() + 1);
            f.picture2xBytes = PictureBytes(pngOfSize(size.width() * 2, size.height() * 2));
        }
        f.text = caption;
        figures.push_back(f);
        return *this;
    }

    std::shared_ptr<const Paper> make() const
    {
        Paper paper;
        paper.id = QStringLiteral("built-paper");
        paper.title = title;
        paper.document = document;
        paper.figures = figures;
        Paper::Section section{QStringLiteral("第1問"), {}};
        int number = 0;
        for (int boxes : boxCounts) {
            ++number;
            Paper::Slot slot;
            slot.key = AnswerSlot{number, boxes, boxes, boxes, 10};
            slot.tab = QStringLiteral("問%1").arg(number);
            slot.explanation = QStringLiteral("正解は最後の選択肢。");
            section.slots.push_back(slot);
        }
        paper.sections.push_back(section);
        return std::make_shared<const Paper>(std::move(paper));
    }
};

} // namespace varn::testing
