// The least any Qt program showing these fonts can cost: one window of the programs'
// size with one label in each of the two stand-in fonts, showing the instruction texts
// that the programs show, at their size.
#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace {
// 14.25 points at 96 dpi, as the programs size their instruction texts.
QFont face(const QString& family)
{
    QFont font(family);
    font.setPixelSize(19);
    return font;
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(787, 573);
    QLabel song(QStringLiteral("输入柱子的编号，可以移动柱子上的盘片。"), &window);
    song.setFont(face(QStringLiteral("AR PL UMing CN")));
    song.move(16, 16);
    QLabel round(QStringLiteral("例如，依次敲1键和3键，表示把第1根柱子上的盘片移到第3根柱子上。"), &window);
    round.setFont(face(QStringLiteral("WenQuanYi Zen Hei")));
    round.move(16, 64);
    window.show();
    return app.exec();
}
