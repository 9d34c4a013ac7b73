// Placeholder until the update overlay is built: it shows nothing.
export const AutoUpdateOverlay = () => null;
