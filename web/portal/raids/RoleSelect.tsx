import { For } from 'solid-js';
import { getLocale, useT } from '../../i18n';
import { fieldClass, labelClass } from './LfgDialog';
import { lfgRoles, roleName } from './lfg';

/** The role a listing looks for, or an application offers. */
export function RoleSelect(props: { value: string; onChange: (role: string) => void }) {
  const t = useT();
  return (
    <div>
      <label class={labelClass} for="lfg-funcao">{t()('lfg.funcao')}</label>
      <select id="lfg-funcao" class={fieldClass} value={props.value} onChange={(e) => props.onChange(e.currentTarget.value)} data-testid="role-select">
        <For each={lfgRoles}>{(r) => <option value={r.id}>{roleName(r.id, getLocale())}</option>}</For>
      </select>
    </div>
  );
}
