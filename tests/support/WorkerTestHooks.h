#pragma once
// The upload workers' test seam, defined with the workers
// (quillonui/send/QLUploadWorker.cpp).
namespace qluploadworker_test {
// Refuses the next `count` starts of a worker as if no thread could be made.
void RefuseNextStarts(int count);
}  // namespace qluploadworker_test
