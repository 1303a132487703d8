// Writes the pictures of the demo that README.md shows into the folder given as the only argument
// (docs/images in the source tree), over a sample database of its own in a temporary folder:
//   demo.png          the window as it opens
//   demo-search.png   "查询一" pressed: the dialog over the window, "公司名称 包含 科技" typed in
//   demo-result.png   the dialog confirmed: the rows found and the search logged
// It renders offscreen, so it needs no display; Chinese needs a CJK font (fonts-noto-cjk).
#include "gleaner/component/glSearch_p.h"
#include "demo/Unit1.h"
#include "demo/demolanguage.h"
#include "demo/sampledatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace Gleaner;

namespace {

bool Save(const QPixmap &Picture, const QString &Path)
{
    const bool Saved = Picture.save(Path, "PNG");
    std::fprintf(stderr, "%s %s\n", Saved ? "wrote" : "could not write", qPrintable(Path));
    return Saved;
}

// Window with Dialog over it where the dialog stands on the screen. Offscreen windows have no
// frames, so the dialog gets a plain one with its title, as a window system would draw it.
QPixmap WithDialogOver(QWidget &Window, QWidget &Dialog)
{
    constexpr int TitleHeight = 22;
    QPixmap Picture = Window.grab();
    QPainter Painter(&Picture);
    const QPoint At = Dialog.pos() - Window.pos();
    const QRect Frame(At.x() - 1, At.y() - TitleHeight - 1, Dialog.width() + 2, Dialog.height() + TitleHeight + 2);
    Painter.fillRect(Frame, QColor(0x3A, 0x5F, 0x9F));
    Painter.setPen(Qt::white);
    Painter.drawText(Frame.adjusted(8, 1, 0, 0).topLeft() + QPoint(0, 16), Dialog.windowTitle());
    Painter.drawPixmap(At, Dialog.grab());
    return Picture;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir Folder(QString::fromLocal8Bit(argv[1]));
    InstallDemoTranslators(*DemoLanguage(QStringLiteral("zh")));
    QTemporaryDir Work;
    const QString DatabaseFile = Work.filePath(QStringLiteral("GleanerTest.db"));
    EnsureSampleDatabaseFile(DatabaseFile);

    TForm1 Form(QStringLiteral("Driver=QSQLITE;Database=") + DatabaseFile);
    Form.show();
    QApplication::processEvents();
    bool Saved = Save(Form.grab(), Folder.filePath(QStringLiteral("demo.png")));

    // The first step of the worked example, from inside the dialog's modal loop.
    QTimer Poll;
    Poll.setInterval(5);
    QObject::connect(&Poll, &QTimer::timeout, [&] {
        auto *Dialog = qobject_cast<TfSearchDlg *>(QApplication::activeModalWidget());
        if (Dialog == nullptr)
            return;
        Poll.stop();
        auto *Field = Dialog->findChild<QComboBox *>(QStringLiteral("cbCompItem"));
        Field->setCurrentIndex(Field->findText(QStringLiteral("公司名称")));
        Dialog->cbCompItemChange();
        Dialog->findChild<QLineEdit *>(QStringLiteral("dtCompare"))->setText(QStringLiteral("科技"));
        QApplication::processEvents();
        Saved = Save(WithDialogOver(Form, *Dialog), Folder.filePath(QStringLiteral("demo-search.png"))) && Saved;
        Dialog->bbOkClick();
    });
    Poll.start();
    Form.Button1Click();
    QApplication::processEvents();
    Saved = Save(Form.grab(), Folder.filePath(QStringLiteral("demo-result.png"))) && Saved;
    return Saved ? 0 : 1;
}
