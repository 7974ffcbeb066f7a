#include "control/interactions/interaction_channel.h"

namespace tovix::control {

InteractionChannel::InteractionChannel(std::weak_ptr<InteractionChannelBackend> backend, platform::Executor& main)
    : backend_(std::move(backend)), main_(main) {}

std::optional<platform::Uuid> InteractionChannel::add(
    const InteractionRequest& request, const std::shared_ptr<ResponseTransport>& transport,
    const std::shared_ptr<InteractionResponseHandling>& responseHandler) {
  sequence_.check();
  const auto backend = backend_.lock();
  if (!backend) return std::nullopt;
  auto preparation = backend->prepareActiveInteraction(request, transport, responseHandler);
  if (!preparation) return std::nullopt;
  const auto id = preparation->message.id;
  backend->persistActiveInteraction(std::move(*preparation), transport);

  // Registered only now, so that a channel that is already closed reports an
  // interaction that exists.
  transport->onRemoteClose([weak = backend_, &main = main_, id] {
    main.post([weak, id] {
      if (const auto backend = weak.lock()) backend->interactionResolutionChannel().activeInteractionRemoteClosed(id);
    });
  });
  return id;
}

}  // namespace tovix::control
