#pragma once
// Builds Adobe Swatch Exchange files byte by byte, so tests and benchmarks can make exactly the file
// they need, well-formed or broken.

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <initializer_list>

namespace pallanto::testing {

class AseWriter {
public:
    // A colour entry: model "RGB ", "CMYK", "LAB " or "Gray" with its float values.
    AseWriter& color(const QString& name, const char model[5], std::initializer_list<float> values, quint16 type = 2)
    {
        QByteArray body = nameBytes(name);
        body.append(model, 4);
        for (float v : values) {
            quint32 bits;
            std::memcpy(&bits, &v, sizeof bits);
            appendU32(body, bits);
        }
        appendU16(body, type);
        return block(0x0001, body);
    }
    AseWriter& groupStart(const QString& name) { return block(0xC001, nameBytes(name)); }
    AseWriter& groupEnd() { return block(0xC002, QByteArray()); }
    // Any block, as it stands (for broken ones).
    AseWriter& block(quint16 type, const QByteArray& body, qint64 declaredLength = -1)
    {
        appendU16(m_blocks, type);
        appendU32(m_blocks, quint32(declaredLength < 0 ? body.size() : declaredLength));
        m_blocks += body;
        ++m_count;
        return *this;
    }

    QByteArray data(qint64 declaredCount = -1) const
    {
        QByteArray out("ASEF");
        appendU16(out, 1);
        appendU16(out, 0);
        appendU32(out, quint32(declaredCount < 0 ? m_count : declaredCount));
        return out + m_blocks;
    }

    static QByteArray nameBytes(const QString& name)
    {
        QByteArray out;
        appendU16(out, quint16(name.size() + 1));
        for (QChar c : name) appendU16(out, c.unicode());
        appendU16(out, 0);
        return out;
    }
    static void appendU16(QByteArray& out, quint16 v)
    {
        char b[2];
        qToBigEndian(v, b);
        out.append(b, 2);
    }
    static void appendU32(QByteArray& out, quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        out.append(b, 4);
    }

private:
    QByteArray m_blocks;
    qint64 m_count = 0;
};

} // namespace pallanto::testing
