// libFuzzer target: the XML converter reads return work files from disk, which
// may be damaged or not ours at all. Any work file it accepts must give a
// well-formed document; anything else must be refused, never crash.
#include <QBuffer>
#include <QXmlStreamReader>
#include <cstdint>
#include <cstdlib>

#include "filing/xml_return.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer work(&input);
  work.open(QIODevice::ReadOnly);
  QByteArray output;
  QBuffer xml(&output);
  xml.open(QIODevice::WriteOnly);
  const t4e::filing::XmlOutcome o = t4e::filing::convertReturn(work, xml, "48151623");
  if (!o.ok()) return 0;
  // The reader here knows Latin-1 only; the bytes 0x80-0x9F of Windows-1252
  // are characters for it too, so well-formedness is judged the same.
  output.replace("encoding=\"Windows-1252\"", "encoding=\"ISO-8859-1\"");
  QXmlStreamReader reader(output);
  while (!reader.atEnd()) reader.readNext();
  if (reader.hasError()) abort();
  return 0;
}
