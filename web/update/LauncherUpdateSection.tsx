// Placeholder until the self-update block of the settings screen is built.
export const LauncherUpdateSection = () => null;
