#include "app/Form1.h"

#include "app/Accessible.h"
#include "app/ControlTable.h"
#include "app/Edition.h"
#include "app/Events.h"
#include "app/LogList.h"
#include "board/Drawing.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
// Designs are laid out for 96 dpi: 15 twips a pixel, 20 twips a point.
constexpr double twipsPerPixel = 15.0;
constexpr double pixelsPerPoint = 20.0 / twipsPerPixel;

int twipsToPixels(int twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor toQColor(Colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

Colour fromQColor(const QColor& c)
{
    return static_cast<Colour>(c.red()) | static_cast<Colour>(c.green()) << 8 |
           static_cast<Colour>(c.blue()) << 16;
}

// Qt's standard light palette, as it stands where no desktop theme overrides it: the
// face and the list boxes light, text and lines black, greyed text light grey.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal; // active and inactive
    QRgb disabled;
};
constexpr RoleColours designColours[] = {
    {QPalette::Window, 0xefefef, 0xefefef},
    {QPalette::WindowText, 0x000000, 0xbebebe},
    {QPalette::Base, 0xffffff, 0xefefef},
    {QPalette::AlternateBase, 0xf7f7f7, 0xf7f7f7},
    {QPalette::Text, 0x000000, 0xbebebe},
    {QPalette::Button, 0xefefef, 0xefefef},
    {QPalette::ButtonText, 0x000000, 0xbebebe},
    {QPalette::BrightText, 0xffffff, 0xffffff},
    {QPalette::Light, 0xffffff, 0xffffff},
    {QPalette::Midlight, 0xcacaca, 0xcacaca},
    {QPalette::Mid, 0xb8b8b8, 0xb8b8b8},
    {QPalette::Dark, 0x9f9f9f, 0xbebebe},
    {QPalette::Shadow, 0x767676, 0xb1b1b1},
    {QPalette::Highlight, 0x308cc6, 0x919191},
    {QPalette::HighlightedText, 0xffffff, 0xffffff},
    {QPalette::Link, 0x0000ff, 0x0000ff},
    {QPalette::LinkVisited, 0xff00ff, 0xff00ff},
    {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
    {QPalette::ToolTipText, 0x000000, 0x000000},
};

// Every role is set, so a desktop's scheme can change none of them.
QPalette designPalette()
{
    QPalette palette;
    for (const RoleColours& c : designColours) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, c.role, QColor(c.normal));
        palette.setColor(QPalette::Disabled, c.role, QColor(c.disabled));
    }
    palette.setColor(QPalette::All, QPalette::PlaceholderText, QColor(0, 0, 0, 0x80));
    return palette;
}

// The two design faces, and what stands in for each where a machine lacks it.
struct FaceChoice {
    const char* family;
    std::array<const char*, 4> substitutes;
    const char* package; // the Debian package of the stand-ins
};
constexpr FaceChoice designFaces[] = {
    {"宋体", {"SimSun", "NSimSun", "AR PL UMing CN", "AR PL UMing TW"}, "fonts-arphic-uming"},
    {"幼圆",
     {"YouYuan", "WenQuanYi Zen Hei", "WenQuanYi Zen Hei Sharp", "WenQuanYi Micro Hei"},
     "fonts-wqy-zenhei"},
};

// Registers the substitutes, then settles each design face once on the first one this
// machine has, the real face first. Fonts then name an installed family directly,
// which spares the font database a fallback search for every font that is made.
QHash<QString, QString> chooseFaces()
{
    QHash<QString, QString> chosen;
    QStringList missing; // packages of the faces that nothing here stands in for
    const QStringList installed = QFontDatabase::families();
    for (const FaceChoice& face : designFaces) {
        const QString family = QString::fromUtf8(face.family);
        QStringList candidates;
        for (const char* s : face.substitutes)
            candidates << QString::fromUtf8(s);
        QFont::insertSubstitutions(family, candidates);
        candidates.prepend(family);
        const auto found =
            std::find_if(candidates.cbegin(), candidates.cend(), [&installed](const QString& c) {
                return installed.contains(c, Qt::CaseInsensitive);
            });
        chosen.insert(family, found != candidates.cend() ? *found : family);
        if (found == candidates.cend())
            missing << QString::fromUtf8(face.package);
    }
    if (!missing.isEmpty())
        std::fprintf(stderr, "%s: no Chinese font for the texts is installed; Debian's %s %s it\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(missing.join(" and ")),
                     missing.size() > 1 ? "supply them" : "supplies it");
    return chosen;
}

QFont makeFont(const FontSpec& wanted, const QHash<QString, QString>& faces)
{
    const QString family = qs(wanted.family);
    QFont font(faces.value(family, family));
    font.setPixelSize(static_cast<int>(std::lround(wanted.points * pixelsPerPoint)));
    font.setBold(wanted.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The call line that an execution line names ("对应第  4次调用" names 4), or 0.
int callLineNamed(const QString& executionLine)
{
    const QRegularExpression named(QStringLiteral("对应第\\s*(\\d+)次调用"));
    const QRegularExpressionMatch m = named.match(executionLine);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QWidget* makeControl(ControlKind kind, QWidget* parent)
{
    switch (kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::List:
        return new LogList(parent);
    case ControlKind::CheckBox:
        return new QCheckBox(parent);
    case ControlKind::Option:
        return new QRadioButton(parent);
    case ControlKind::Button:
        return new QPushButton(parent);
    }
    return nullptr;
}
} // namespace

Form1::Form1(const Edition& edition, std::string_view contactEmail) : state_(edition, *this, contactEmail)
{
    // The design's own colours whatever the desktop's scheme: the board's repairs are
    // black, so the poles must be black on the light face too.
    setPalette(designPalette());
    installAccessibleFactory();
    const QHash<QString, QString> faces = chooseFaces();
    setFont(makeFont(windowFont, faces));
    createControls(edition, faces);
    formLoad(state_);
    // Key preview: the window sees each keystroke where it arrives, on its own platform
    // window, before the focused control, and leaves it to that control. A filter on
    // that window, not on the application, runs after the application's filters: under
    // a screen reader Qt's bridge holds each keystroke back there and sends it again
    // once the screen reader has let it pass, so the keystroke is seen once either way.
    windowHandle()->installEventFilter(this);
}

Form1::~Form1()
{
    if (QWindow* w = windowHandle())
        w->removeEventFilter(this);
}

void Form1::createControls(const Edition& edition, const QHash<QString, QString>& faces)
{
    for (const ControlDesign& d : controlTable) {
        QWidget* w = makeControl(d.kind, this);
        controls_[static_cast<std::size_t>(d.id)] = w;
        w->setObjectName(qs(d.name));
        const Place& p = d.placeIn(edition.layout);
        w->setGeometry(twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixels(p.width),
                       twipsToPixels(p.height));
        const FontSpec& font = d.fontIn(edition.layout);
        if (!font.family.empty())
            w->setFont(makeFont(font, faces));
        if (d.textColour != platformColour) {
            QPalette palette = w->palette();
            palette.setColor(QPalette::WindowText, toQColor(d.textColour));
            w->setPalette(palette);
        }
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(qs(d.text));
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(qs(d.text));
        w->setVisible(visibleAtDesign(d.id, edition));
    }
    static_cast<QCheckBox*>(control(Control::Check2))->setChecked(edition.infoToggleChecked);

    // A screen reader names each log by its heading; selecting an execution line shows
    // the call line that it finishes.
    for (const auto& [list, heading] : {std::pair{Control::List1, Control::Label8},
                                        {Control::List2, Control::Label9},
                                        {Control::List3, Control::Label10}})
        control(list)->setAccessibleName(qs(designOf(heading).text));
    connect(static_cast<LogList*>(control(Control::List3)), &LogList::currentRowChanged, this,
            [this](int row) {
                auto* executions = static_cast<LogList*>(control(Control::List3));
                if (row >= 0)
                    if (const int call = callLineNamed(executions->line(row)); call > 0)
                        static_cast<LogList*>(control(Control::List2))->setCurrentRow(call - 1);
            });

    board_ = new QWidget(this);
    board_->setObjectName(QStringLiteral("board"));
    board_->setAttribute(Qt::WA_TransparentForMouseEvents);
    const auto px = [](double points) { return static_cast<int>(std::lround(points * pixelsPerPoint)); };
    board_->setGeometry(
        QRect(QPoint(0, px(poleTop)), QPoint(px(baseLineEnd), px(boardBottom)) - QPoint(1, 1)));
    board_->setAccessibleDescription(QStringLiteral("汉诺塔的三根柱子和盘片"));

    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(control(tabOrder[i - 1]), control(tabOrder[i]));

    // Connected only now, so that the design values above raise no Click. A value set
    // by the program raises it as a user's click does.
    for (const ControlDesign& d : controlTable) {
        auto* button = qobject_cast<QAbstractButton*>(control(d.id));
        if (!button)
            continue;
        const Control id = d.id;
        if (d.kind == ControlKind::Button) {
            connect(button, &QAbstractButton::clicked, this, [this, id] { clickHandler(state_, id); });
            continue;
        }
        connect(button, &QAbstractButton::toggled, this, [this, id] { clickHandler(state_, id); });
        if (d.kind != ControlKind::Option)
            continue;
        // A click on the option already selected changes no value, so Qt raises no
        // toggled; its Click runs all the same.
        const auto i = static_cast<std::size_t>(id);
        connect(button, &QAbstractButton::pressed, this,
                [this, button, i] { checkedAtPress_[i] = button->isChecked(); });
        connect(button, &QAbstractButton::clicked, this, [this, i, id] {
            if (std::exchange(checkedAtPress_[i], false))
                clickHandler(state_, id);
        });
    }
}

// ---- the window ----

void Form1::setWindowCaption(std::string_view text)
{
    setWindowTitle(qs(text));
}

// Setting one side keeps the other as the window has it now, also where the user
// has resized it.
void Form1::setOuterWidth(int twips)
{
    outerSize_ = QSize(twipsToPixels(twips), frameGeometry().height());
    applyOuterSize();
}

void Form1::setOuterHeight(int twips)
{
    outerSize_ = QSize(frameGeometry().width(), twipsToPixels(twips));
    applyOuterSize();
}

void Form1::applyOuterSize()
{
    appliedFrame_ = frameGeometry().size() - geometry().size();
    const QSize client = outerSize_ - appliedFrame_;
    resize(client.width() > 0 ? client.width() : width(), client.height() > 0 ? client.height() : height());
}

int Form1::outerWidth() const
{
    return static_cast<int>(frameGeometry().width() * twipsPerPixel);
}

int Form1::outerHeight() const
{
    return static_cast<int>(frameGeometry().height() * twipsPerPixel);
}

QPoint Form1::placement(const QRect& available, const QSize& outer)
{
    if (outer.width() > available.width() || outer.height() > available.height())
        return available.topLeft();
    return available.topLeft() +
           QPoint((available.width() - outer.width()) / 2, (available.height() - outer.height()) / 2);
}

// Placed with the frame known so far, so that the window is mapped in its place and
// not moved after it has been drawn.
void Form1::centre()
{
    if (const QScreen* s = screen()) {
        const QPoint frameOffset = pos() - frameGeometry().topLeft();
        move(placement(s->availableGeometry(), frameGeometry().size()) + frameOffset);
    }
}

void Form1::showWindow()
{
    centre();
    show();
    // Where the platform draws a frame, it is known only once the window exists.
    if (frameGeometry().size() - geometry().size() != appliedFrame_) {
        applyOuterSize();
        centre();
    }
}

// A window manager adds its frame after the window has been shown, moving the client
// area: the outer size is kept, unless the user has resized the window since.
void Form1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame != appliedFrame_ && size() == outerSize_ - appliedFrame_)
        applyOuterSize();
}

// ---- the retained surface ----

// The surface holds only what has been drawn in other colours than the background, as
// far as the client area reaches; the window's own background stands for the rest.
void Form1::growSurface(const QRect& drawn)
{
    const qreal ratio = devicePixelRatioF();
    const QRect reach = drawn & QRect(QPoint(0, 0), (QSizeF(size()) * ratio).toSize());
    if (reach.isEmpty())
        return;
    const QSize wanted = QSize(reach.right() + 1, reach.bottom() + 1).expandedTo(surface_.size());
    if (wanted == surface_.size())
        return;
    QImage grown(wanted, QImage::Format_RGB32);
    grown.fill(toQColor(backColor()));
    if (!surface_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, surface_);
    }
    surface_ = std::move(grown);
}

double Form1::deviceScale() const
{
    return pixelsPerPoint * devicePixelRatioF();
}

// One rounding rule for every point turned into a device pixel, so that a filled
// box covers exactly the outline drawn on the same corners.
QRect Form1::deviceRect(PointF a, PointF b) const
{
    const double scale = deviceScale();
    const auto px = [scale](float v) { return static_cast<int>(std::lround(v * scale)); };
    const int x1 = px(a.x), x2 = px(b.x), y1 = px(a.y), y2 = px(b.y);
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

void Form1::fillDevice(const QRect& rect, Colour colour)
{
    if (colour != backColor())
        growSurface(rect);
    const QRect clipped = rect & surface_.rect();
    if (clipped.isEmpty())
        return;
    QPainter p(&surface_);
    p.fillRect(clipped, toQColor(colour));
    const qreal ratio = devicePixelRatioF();
    update(QRectF(clipped.x() / ratio, clipped.y() / ratio, clipped.width() / ratio, clipped.height() / ratio)
               .toAlignedRect());
}

Colour Form1::backColor() const
{
    return fromQColor(palette().color(QPalette::Window));
}

Colour Form1::foreColor() const
{
    return fromQColor(palette().color(QPalette::WindowText));
}

void Form1::line(PointF from, PointF to, Colour colour)
{
    const QRect r = deviceRect(from, to);
    if (r.width() == 1 || r.height() == 1) {
        fillDevice(r, colour);
        return;
    }
    growSurface(r);
    QPainter p(&surface_);
    p.setPen(QPen(toQColor(colour), 1));
    const double scale = deviceScale();
    p.drawLine(QPointF(from.x, from.y) * scale, QPointF(to.x, to.y) * scale);
    update();
}

void Form1::outline(PointF corner1, PointF corner2, Colour colour)
{
    const QRect r = deviceRect(corner1, corner2);
    fillDevice(QRect(r.left(), r.top(), r.width(), 1), colour);
    fillDevice(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    fillDevice(QRect(r.left(), r.top(), 1, r.height()), colour);
    fillDevice(QRect(r.right(), r.top(), 1, r.height()), colour);
}

void Form1::filledBox(PointF corner1, PointF corner2, Colour colour)
{
    fillDevice(deviceRect(corner1, corner2), colour);
}

// The surface is in device pixels: it is put on the screen pixel for pixel.
// Only the part exposed, and in bands: for a larger image Qt's raster engine starts a
// pool of threads, which costs more than the copy itself.
void Form1::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const qreal ratio = devicePixelRatioF();
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QRectF shown(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio);
    const QRect exposed = shown.toAlignedRect() & surface_.rect();
    constexpr int band = 64; // rows
    for (int y = exposed.top(); y <= exposed.bottom(); y += band) {
        const QRect part(exposed.left(), y, exposed.width(), std::min(band, exposed.bottom() + 1 - y));
        p.drawImage(part.topLeft(), surface_, part);
    }
}

// ---- controls ----

void Form1::describeBoard(std::string_view text)
{
    board_->setAccessibleName(qs(text));
}

void Form1::setText(Control c, std::string_view text)
{
    QWidget* w = control(c);
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(qs(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(qs(text));
}

void Form1::setWidth(Control c, int points)
{
    QWidget* w = control(c);
    w->resize(static_cast<int>(std::lround(points * pixelsPerPoint)), w->height());
}

void Form1::setVisible(Control c, bool visible)
{
    control(c)->setVisible(visible);
}

bool Form1::isEnabled(Control c) const
{
    return control(c)->isEnabledTo(const_cast<Form1*>(this));
}

void Form1::setEnabled(Control c, bool enabled)
{
    control(c)->setEnabled(enabled);
}

bool Form1::isChecked(Control c) const
{
    const auto* button = qobject_cast<const QAbstractButton*>(control(c));
    return button && button->isChecked();
}

void Form1::setChecked(Control c, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control(c)))
        button->setChecked(checked);
}

void Form1::addItem(Control list, std::string_view text)
{
    static_cast<LogList*>(control(list))->addItem(qs(text));
}

int Form1::itemCount(Control list) const
{
    return static_cast<LogList*>(control(list))->count();
}

void Form1::clearItems(Control list)
{
    static_cast<LogList*>(control(list))->clear();
}

void Form1::showAbout(std::string_view title, std::string_view text)
{
    QMessageBox box(QMessageBox::Information, qs(title), qs(text), QMessageBox::Ok, this);
    box.exec();
}

// ---- events ----

void Form1::pumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Form1::terminate()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == windowHandle()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty())
            keyPressHandler(state_, text.toUcs4().constFirst());
    }
    return false;
}

// Clicks on the window itself (and on the labels, which pass them on); a tap arrives
// here as a click, synthesised by Qt.
void Form1::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position() / pixelsPerPoint;
    boardClickHandler(state_, {static_cast<float>(at.x()), static_cast<float>(at.y())});
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    closeHandler(state_);
}
