#include "records/Callback.h"

namespace zazure::common {

template class CallbackBase<UploadRequestResult>;
template class Callback<UploadRequestResult>;

} // namespace zazure::common
