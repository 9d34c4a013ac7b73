import { Dynamic } from 'solid-js/web';
import { getLocale } from '../../i18n';
import { classNames } from '../../shell/classNames';
import { lfgRole, roleName } from './lfg';

/** A role's icon and name in its colour; an unknown role shows as "any". */
export function RoleChip(props: { role: string }) {
  const role = () => lfgRole(props.role);
  return (
    <span
      class={classNames('inline-flex items-center gap-1 rounded-full border border-border/60 bg-background/50 px-2 py-0.5 text-[11px] font-medium', role().colour)}
      data-testid="role-chip"
      data-role={role().id}
    >
      <Dynamic component={role().icon} class="h-3 w-3" />
      {roleName(props.role, getLocale())}
    </span>
  );
}
