/*
 * Reads a chosen file into a text property and turns the reader's exceptions into translated
 * messages, so that QML sees either a text or an error.
 */
#include "text_file_reader.h"

#include "platform/text_file.h"

#include <QFileInfo>
#include <QLocale>

namespace zmk {

void TextFileReader::setMaxBytes(qint64 bytes)
{
    if (bytes == m_maxBytes)
        return;
    m_maxBytes = bytes;
    Q_EMIT maxBytesChanged();
}

bool TextFileReader::read(const QUrl &file)
{
    // Both results are cleared first, so nothing from an earlier read survives; if the reader
    // throws, the text stays empty.
    m_text.clear();
    m_errorText.clear();
    if (!file.isLocalFile()) {
        Q_EMIT readDone();
        return false;
    }
    const QString path = file.toLocalFile();
    const QString name = QFileInfo(path).fileName();
    try {
        m_text = readUtf8TextFile(path, m_maxBytes);
    } catch (const TextFileError &e) {
        switch (e.kind()) {
        case TextFileError::Kind::missing:
            m_errorText = tr("The file \"%1\" does not exist.").arg(name);
            break;
        case TextFileError::Kind::unreadable:
            m_errorText = tr("The file \"%1\" cannot be read.").arg(name);
            break;
        // Both arguments go into one `arg` call, so a "%2" inside the file name is not taken for
        // the size's place.
        case TextFileError::Kind::tooLarge:
            //: %2 is the largest size, such as "4 MB"
            m_errorText =
                tr("The file \"%1\" is larger than %2.")
                    .arg(name, QLocale().formattedDataSize(m_maxBytes, 0, QLocale::DataSizeTraditionalFormat));
            break;
        case TextFileError::Kind::notUtf8:
            m_errorText = tr("The file \"%1\" is not UTF-8 text.").arg(name);
            break;
        }
    }
    // Notifies for both properties, so it comes once both are final.
    Q_EMIT readDone();
    return m_errorText.isEmpty();
}

} // namespace zmk
