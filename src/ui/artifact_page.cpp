#include "ui/artifact_page.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ArtifactPage)

void ArtifactPage::DescribeFields(FieldList<ArtifactPage>& f) { f("contentTransform", &ArtifactPage::contentTransform); }

Task ArtifactPage::Init(int32_t) { co_return; }

}  // namespace ulvo
