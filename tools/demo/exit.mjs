// How `make demo` ends once the launcher has ended: the launcher's own exit
// status, and a clear line with a non-zero status when it died of a signal
// the demo did not send (a crash must not look like a normal quit).
import { constants } from 'node:os';

/** The signals of a quit that was asked for (Ctrl+C reaches the launcher too). */
const QUIT_SIGNALS = new Set(['SIGINT', 'SIGTERM']);

/**
 * code, signal: as node's "exit" event gives them; stopped: whether the demo
 * was asked to stop (Ctrl+C, or --check once the window was up); dataDir:
 * where the launcher's data is; crashLog: the launcher's crash log. Answers {status, message}; message is null
 * for a normal end.
 */
export function describeExit({ code, signal, stopped = false, dataDir, crashLog = null }) {
  if (signal) {
    if (stopped && QUIT_SIGNALS.has(signal)) return { status: 0, message: null };
    const number = constants.signals[signal] ?? 0;
    return {
      status: 128 + number,
      message: `the launcher died: killed by signal ${signal}; its output is above, its data in ${dataDir}${crashLog ? `; the crash is logged in ${crashLog}` : ''}`,
    };
  }
  if (code === 0 || code === null) return { status: 0, message: null };
  return { status: code, message: `the launcher ended with status ${code}; its output is above, its data in ${dataDir}` };
}
