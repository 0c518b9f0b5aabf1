// Every type of this library that is written and read by type name is
// registered here. The linker takes an object file out of a static library
// only when something refers to it, so the registration objects must sit in
// the file of registerRecordSerializers(), which main calls.
//
// A new registered type: put its TOVK_SERIALIZATION_REGISTER_ENUM or
// TOVK_SERIALIZATION_REGISTER_RECORD line in the header that declares it (or
// in a registrations header of its group, like CommonEnumRegistrations.h), and
// include that header below.

#include "records/Registrations.h"

#include "records/AutomatedReportTask.h"
#include "records/CommonEnumRegistrations.h"
#include "records/ControllerRecords.h"
#include "records/LoginRecords.h"
#include "records/ReportParams.h"

namespace zazure::records {

void registerRecordSerializers() {}

} // namespace zazure::records
