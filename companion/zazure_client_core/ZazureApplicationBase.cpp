#include "zazure_client_core/ZazureApplicationBase.h"

namespace zazure::client::core {

ZazureApplicationBase::ZazureApplicationBase(int& argc, char** argv) : QApplication(argc, argv) {}

ZazureApplicationBase::~ZazureApplicationBase() = default;

} // namespace zazure::client::core
