// Guards for answers that arrive late: after the tab was left, or for a user
// who has logged out (or was replaced) while the request ran.
import { getOwner, onCleanup } from 'solid-js';
import { useAuth } from '../../shell/auth';

/** Call inside a component; the accessor is true while its answers may still be applied. */
export function useLiveGuard(): () => boolean {
  const auth = useAuth();
  const user = auth.usuario();
  let disposed = false;
  if (getOwner()) onCleanup(() => (disposed = true));
  return () => !disposed && auth.usuario() === user;
}
