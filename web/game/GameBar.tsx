// Placeholder until the game bar is built: keeps its place below the page area.
export const GameBar = () => <div class="h-16 shrink-0 border-t border-border/60 bg-background/80 backdrop-blur" data-placeholder="GameBar" />;
