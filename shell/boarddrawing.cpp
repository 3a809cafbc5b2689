// SPDX-License-Identifier: MIT
#include "shell/boarddrawing.h"

#include "windowbase/fonts.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace zentrik {

namespace {

// The picture is laid out on this canvas and scaled to the widget.
constexpr QSizeF kCanvas(660, 392);

constexpr std::array<const char *, 6> kPinNames = {"GND", "RESET", "VDD", "SCK", "MISO", "MOSI"};
enum Signal { Gnd, Reset, Vdd, Sck, Miso, Mosi };

// CN1: a strip of six terminals, each reachable from both sides, the pin
// names written on the strip.
constexpr double kCn1Left = 40;
constexpr double kCn1Right = 96;
constexpr double kCn1Top = 150;
constexpr double kCn1Pitch = 16;

// The ZIP socket: 20 rows of two contacts.
constexpr QRectF kZip(180, 66, 90, 252);
constexpr double kZipLeftX = 195;
constexpr double kZipRightX = 255;
constexpr double kZipFirstRow = 78;
constexpr double kRowPitch = 12;

// The added 28-pin socket: 14 rows.
constexpr QRectF kSocket28(500, 62, 70, 180);
constexpr double kSocket28LeftX = 512;
constexpr double kSocket28RightX = 558;
constexpr double kSocket28FirstRow = 74;

double cn1Y(int signal)
{
    return kCn1Top + signal * kCn1Pitch;
}

double zipRow(int row)
{
    return kZipFirstRow + (row - 1) * kRowPitch;
}

// Pin n of a DIP chip sitting at the top of the ZIP socket (pin 1 top left).
QPointF zipPinOfChip(int pins, int n)
{
    const int half = pins / 2;
    return n <= half ? QPointF(kZipLeftX, zipRow(n)) : QPointF(kZipRightX, zipRow(pins + 1 - n));
}

QPointF socket28Pin(int n)
{
    return n <= 14 ? QPointF(kSocket28LeftX, kSocket28FirstRow + (n - 1) * kRowPitch)
                   : QPointF(kSocket28RightX, kSocket28FirstRow + (28 - n) * kRowPitch);
}

void drawWire(QPainter &painter, const QList<QPointF> &points)
{
    painter.drawPolyline(points.constData(), int(points.size()));
    painter.drawEllipse(points.last(), 2, 2);
}

void drawText(QPainter &painter, const QRectF &box, const QString &text, int flags = Qt::AlignCenter)
{
    painter.drawText(box, flags, text);
}

void drawBoard(QPainter &painter)
{
    painter.setPen(QPen(QColor(0x2e, 0x5e, 0x2e), 2));
    painter.setBrush(QColor(0xdc, 0xed, 0xc8));
    painter.drawRoundedRect(QRectF(10, 8, 400, 376), 8, 8);
}

void drawCn1(QPainter &painter, const QFont &font)
{
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    painter.drawRect(QRectF(kCn1Left, kCn1Top - 9, kCn1Right - kCn1Left, 5 * kCn1Pitch + 18));
    const QStringList names = BoardDrawing::pinLabelText().split(QStringLiteral("\r\n"));
    for (int signal = Gnd; signal <= Mosi; ++signal) {
        const double y = cn1Y(signal);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(0xd4, 0xaf, 0x37));
        painter.drawRect(QRectF(kCn1Left - 3, y - 3, 6, 6));
        painter.drawRect(QRectF(kCn1Right - 3, y - 3, 6, 6));
        painter.setPen(Qt::white);
        drawText(painter, QRectF(kCn1Left + 4, y - 8, kCn1Right - kCn1Left - 8, 16), names.at(signal));
    }
    painter.setPen(Qt::black);
    drawText(painter, QRectF(kCn1Left, kCn1Top - 28, kCn1Right - kCn1Left, 16), QStringLiteral("CN1"));
}

void drawZipSocket(QPainter &painter, const QFont &font)
{
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(0x3a, 0x6e, 0xa5));
    painter.drawRoundedRect(kZip, 4, 4);
    // The lever.
    painter.drawRect(QRectF(kZip.right() - 4, kZip.top() - 14, 8, 16));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    for (int row = 1; row <= 20; ++row) {
        painter.drawEllipse(QPointF(kZipLeftX, zipRow(row)), 3, 3);
        painter.drawEllipse(QPointF(kZipRightX, zipRow(row)), 3, 3);
    }

    // Where each chip goes: all sit at the lever end.
    struct Place
    {
        const char *label;
        int rows;
        int labelRow;  // first row of the part only this chip covers
    };
    const Place places[] = {{"8pin", 4, 1}, {"20pin", 10, 5}, {"40pin", 20, 11}};
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (const Place &place : places) {
        const double inset = (20 - place.rows) * 0.2;
        const QRectF outline(kZip.left() + 5 + inset, zipRow(1) - 7, kZip.width() - 10 - 2 * inset,
                             (place.rows - 1) * kRowPitch + 14 - inset);
        painter.drawRect(outline);
        const double top = zipRow(place.labelRow);
        const double bottom = zipRow(place.rows);
        drawText(painter, QRectF(kZipLeftX + 5, (top + bottom) / 2 - 8, kZipRightX - kZipLeftX - 10, 16),
                 QString::fromLatin1(place.label));
    }
    painter.setPen(Qt::black);
    drawText(painter, QRectF(kZip.left() - 20, kZip.top() - 28, kZip.width() + 10, 16), QStringLiteral("ZIP Socket"));
}

// The connections an 8-pin chip (AT90S2323/2343) needs from CN1.
void drawEightPinWires(QPainter &painter)
{
    painter.setPen(QPen(QColor(0xd0, 0x10, 0x10), 2));
    painter.setBrush(QColor(0xd0, 0x10, 0x10));
    struct Route
    {
        int signal;
        int chipPin;
        double channelX;  // where the wire runs up from CN1
        double topY;      // the height at which it crosses to the right column
        double sideX;     // the right column's run down
    };
    // Pins 1 to 4 are on the left side, 5 to 8 on the right side.
    const Route routes[] = {
        {Reset, 1, 120, 0, 0},  {Gnd, 4, 106, 0, 0},     {Vdd, 8, 134, 36, 280},
        {Sck, 7, 146, 30, 288}, {Miso, 6, 158, 24, 296}, {Mosi, 5, 170, 18, 304},
    };
    for (const Route &route : routes) {
        const QPointF from(kCn1Right + 3, cn1Y(route.signal));
        const QPointF to = zipPinOfChip(8, route.chipPin);
        if (route.chipPin <= 4) {
            drawWire(painter, {from, {route.channelX, from.y()}, {route.channelX, to.y()}, to});
        } else {
            drawWire(painter, {from,
                               {route.channelX, from.y()},
                               {route.channelX, route.topY},
                               {route.sideX, route.topY},
                               {route.sideX, to.y()},
                               to});
        }
    }
}

void drawSocket28(QPainter &painter, const QFont &font, const QFont &smallFont)
{
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(0x40, 0x40, 0x40));
    painter.drawRoundedRect(kSocket28, 3, 3);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    for (int n = 1; n <= 28; ++n)
        painter.drawEllipse(socket28Pin(n), 3, 3);
    painter.setPen(Qt::black);
    drawText(painter, QRectF(kSocket28.left() - 30, kSocket28.top() - 24, kSocket28.width() + 60, 16),
             QStringLiteral("28pin Socket"));

    // The 4 MHz oscillator on XTAL1 (pin 9) and XTAL2 (pin 10).
    const QRectF oscillator(478, 264, 44, 24);
    painter.setBrush(QColor(0xe0, 0xe0, 0xe0));
    painter.drawRect(oscillator);
    const QPointF xtal1 = socket28Pin(9);
    const QPointF xtal2 = socket28Pin(10);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawPolyline(
        QList<QPointF>{xtal1, {oscillator.left() + 12, xtal1.y()}, {oscillator.left() + 12, oscillator.top()}});
    painter.drawPolyline(
        QList<QPointF>{xtal2, {oscillator.right() - 12, xtal2.y()}, {oscillator.right() - 12, oscillator.top()}});
    painter.setPen(Qt::black);
    painter.setFont(smallFont);
    drawText(painter, QRectF(oscillator.left() - 20, oscillator.bottom() + 2, oscillator.width() + 40, 16),
             QStringLiteral(" 4MHz  OSC"));
}

// The added socket's cable to CN1: dashed, as it is wired by hand.
void drawSocket28Wires(QPainter &painter)
{
    struct Route
    {
        int signal;
        int pin;
        double busY;   // height of the run along the bottom of the board
        double riseX;  // where it goes up to its pin
    };
    // AT90S2333/4433: RESET 1, VCC 7, GND 8, MOSI 17, MISO 18, SCK 19.
    const Route routes[] = {{Gnd, 8, 370, 472},  {Reset, 1, 364, 460}, {Vdd, 7, 358, 466},
                            {Sck, 19, 352, 604}, {Miso, 18, 346, 596}, {Mosi, 17, 340, 588}};
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.2, Qt::DashLine));
    painter.setBrush(Qt::black);
    for (const Route &route : routes) {
        const QPointF from(kCn1Left - 3, cn1Y(route.signal));
        const QPointF to = socket28Pin(route.pin);
        const double leftX = 16 + route.signal * 3;
        drawWire(painter,
                 {from, {leftX, from.y()}, {leftX, route.busY}, {route.riseX, route.busY}, {route.riseX, to.y()}, to});
    }
}

}

BoardDrawing::BoardDrawing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picBoard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QString BoardDrawing::pinLabelText()
{
    QStringList names;
    for (const char *name : kPinNames)
        names << QString::fromLatin1(name);
    return names.join(QStringLiteral("\r\n"));
}

QSize BoardDrawing::sizeHint() const
{
    return kCanvas.toSize();
}

QSize BoardDrawing::minimumSizeHint() const
{
    return (kCanvas * 0.75).toSize();
}

int BoardDrawing::heightForWidth(int width) const
{
    return int(width * kCanvas.height() / kCanvas.width());
}

void BoardDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = std::min(width() / kCanvas.width(), height() / kCanvas.height());
    painter.translate((width() - kCanvas.width() * scale) / 2, (height() - kCanvas.height() * scale) / 2);
    painter.scale(scale, scale);

    // Sizes in canvas units, so the labels grow and shrink with the picture.
    QFont font = interfaceFont();
    font.setPixelSize(12);
    QFont smallFont = font;
    smallFont.setPixelSize(11);

    drawBoard(painter);
    drawSocket28Wires(painter);
    drawCn1(painter, font);
    drawZipSocket(painter, font);
    drawEightPinWires(painter);
    drawSocket28(painter, font, smallFont);
}

}
