/*
 * Turns one return work file into an XML return from the command line. The arguments are reduced
 * to two paths and a reference, the paths are resolved from the caller's directory, and the
 * converter is left to read, check and write. Usage mistakes end the run before the converter is
 * called; after that its outcome decides between the refused and the written exit code.
 */
#include <QFileInfo>

#include "cli/command.h"
#include "filing/xml_file_name.h"
#include "filing/xml_return.h"
#include "shell/output_rule.h"

// xml: the XML return converter alone, from a return work file to an XML file.
namespace t4e::cli {
namespace {

int runXml(const Context& ctx, const QStringList& given) {
  QStringList args = given;
  QString ref;
  const qsizetype at = args.indexOf("--ref");
  if (at >= 0) {
    if (at + 1 >= args.size()) {
      err("t4e-cli xml: --ref needs the 8-digit submission reference");
      return kUsage;
    }
    ref = args.at(at + 1);
    // Taking out the option with its value lets --ref stand anywhere and leaves just the two
    // paths. A second --ref stays in the list, so the count check below refuses it.
    args.remove(at, 2);
  }
  if (args.size() != 2 || ref.isEmpty()) {
    err("t4e-cli xml: give WORKFILE, OUTPUT and --ref NNNNNNNN (t4e-cli xml --help)");
    return kUsage;
  }
  bool isNumber = false;
  const qlonglong n = ref.toLongLong(&isNumber);
  // The converter gets the reference as typed, not the parsed number, so the length of the text
  // counts too: 010000000 parses to 10000000 but has nine characters and is refused.
  if (!isNumber || ref.size() != 8 || !filing::randomNumberChosen(n)) {
    err("t4e-cli xml: the submission reference must be 8 digits from 10000000 to 99999999, "
        "other than 12345678; " + ref + " is not");
    return kUsage;
  }
  const QString work = callerPath(ctx, args.at(0));
  // The converter applies the output rule before it reads anything.
  const QString output = resolveOutputName(args.at(1), ctx.callerDir);
  const filing::XmlOutcome o = filing::RevCanMakeT4EXML(work, output, ref.toLatin1());
  if (!o.ok()) {
    // Line breaks become spaces so that the reason stays on one line of stderr.
    err("t4e-cli xml: " + o.text(0).replace('\n', ' '));
    return kRefused;
  }
  out(output);
  return kOk;
}

// registry() creates its list on first use, so this may run before or after the registrations of
// other commands.
const CommandRegistration reg({
    "xml", "converts a return work file into the XML return",
    "usage: t4e-cli xml WORKFILE OUTPUT --ref NNNNNNNN\n"
    "Converts the return work file WORKFILE (432-character records: the transmitter\n"
    "record, then per payer its slip records and its summary record, as the filing\n"
    "run writes them to TERCTTAX.001) into the XML return OUTPUT, with NNNNNNNN as the\n"
    "submission reference (sbmt_ref_id: 8 digits, 10000000 to 99999999, not 12345678).\n"
    "WORKFILE and OUTPUT are from the directory t4e-cli is started in. Every field of\n"
    "every record is checked against its layout (digits, codes, widths) first; a damaged\n"
    "work file is refused naming the record, the field and what it holds. An existing\n"
    "OUTPUT is replaced; when the work file is damaged or the XML cannot be written,\n"
    "no OUTPUT is left. An OUTPUT that is WORKFILE itself, under any name, or that the\n"
    "output rule refuses (t4e-cli --help) stops the run and nothing is touched.\n"
    "Prints the full path of OUTPUT.\n"
    "Exit 0 when written, 1 when refused, 2 on bad usage.",
    runXml});

}  // namespace
}  // namespace t4e::cli
