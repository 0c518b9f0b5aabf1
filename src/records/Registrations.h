#pragma once

namespace zazure::records {

// Call once from main, before other threads start serializing. The types are
// registered before main runs; the call keeps the registrations of this
// static library in the program (see Registrations.cpp).
void registerRecordSerializers();

} // namespace zazure::records
