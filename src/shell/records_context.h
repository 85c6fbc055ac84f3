#pragma once

// Hands the records layer the shell's globals and settings files as its context
// (records/records_context.h). The globals do it as soon as the program starts
// (globals.cpp); calling it again does no harm.
namespace t4e {

void handRecordsTheShell();

}  // namespace t4e
