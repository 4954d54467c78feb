#pragma once

#include <QString>

namespace varn {

// The question-text document as HTML, or a short notice when the file cannot be shown
// (missing, unreadable, empty, not text, or far larger than any paper).
QString readQuestionDocument(const QString &path);

inline constexpr qint64 maxQuestionDocumentBytes = qint64(8) * 1024 * 1024;

} // namespace varn
