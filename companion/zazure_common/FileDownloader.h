#pragma once

#include "tovk_common/WebServiceBase.h"

namespace zazure::common {

// Downloads files for the login dialog (login provider images and the like).
class FileDownloader : public tovk::common::WebServiceBase {
public:
    using WebServiceBase::WebServiceBase;
    ~FileDownloader() override;
};

} // namespace zazure::common
