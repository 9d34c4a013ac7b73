// Byte counts as the updater page shows them (kept out of api.ts so that the
// updater page does not pull the main page's wrappers into a chunk of its own).

/** Byte counts for the updater page: "1023 B", "1.5 KB", "1.0 MB". */
export function formatUpdateSize(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / (1024 * 1024)).toFixed(1)} MB`;
}
