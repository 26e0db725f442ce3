#pragma once
#include <QTextBrowser>

namespace riredudod {

// The help window's browser. It reads local pages and their pictures itself, so that a FIFO
// or device in a file's place is refused at once instead of leaving the window waiting.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace riredudod
